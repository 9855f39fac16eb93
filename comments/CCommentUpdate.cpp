#include "comments/CCommentUpdate.h"

#include <algorithm>
#include <map>
#include <memory>

#include "comments/CommentLines.h"
#include "declarations/CDeclarationReader.h"
#include "macros/ArgumentList.h"
#include "clock/CSystemClock.h"
#include "macros/BuiltInMacros.h"
#include "macros/CMacroExpander.h"
#include "comments/CRecalledPrompt.h"
#include "host/IHostTexts.h"
#include "macros/LineLayout.h"
#include "templates/CTemplateFault.h"
#include "templates/CTemplateText.h"
#include "text/TextOps.h"

namespace {

std::string StoodValue(const RecognisedComment& comment, const std::string& name) {
    const auto found = comment.values.builtIns.find(name);
    return found == comment.values.builtIns.end() ? std::string() : found->second;
}

// What the update writes for each built-in macro, as the table says: today's
// value, or the one that stood (for a value found from the day, the day that
// stood, where it can be read back).
std::map<std::string, std::string> BuiltInValues(const RecognisedComment& comment, IHostTexts* today,
                                                 const CalendarDate& day, const UpdateSettings& settings,
                                                 const TemplateSettings& layout) {
    using builtins::OnUpdate;
    std::map<std::string, std::string> values;
    for (const builtins::BuiltInMacro& macro : builtins::Table()) {
        const std::string stood = StoodValue(comment, macro.name);
        if (macro.source == builtins::Source::Day) {
            CalendarDate written = day;
            const bool keep = macro.onUpdate == OnUpdate::Kept ||
                              (macro.onUpdate == OnUpdate::KeptUnlessRenewed && !settings.renewDate);
            if (keep && macro.readDay) macro.readDay(stood, layout, written);
            values[macro.name] = macro.value(std::string(), written, layout);
            continue;
        }
        const bool renew = macro.onUpdate == OnUpdate::Renewed ||
                           (macro.onUpdate == OnUpdate::KeptUnlessRenewed && settings.renewDate);
        std::string text = renew && today ? builtins::TextOf(macro.source, *today) : std::string();
        if (text.empty()) text = stood;
        values[macro.name] = macro.value(text, day, layout);
    }
    return values;
}

std::string WithoutFinalLineEnd(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// Each line with the line end it has in the comment where the comment keeps
// its lines (the last one may have none in the text); else every line with
// the one most of its lines have.
std::string WithLineEnds(const std::string& text, const RecognisedComment& comment) {
    const std::vector<std::string>& lineEnds = comment.lineEnds;
    const std::vector<std::string> lines = layout::SplitLines(text);
    if (lines.size() - 1 != lineEnds.size() + (comment.finalLineEndMissing ? 1 : 0)) {
        const auto crLf = static_cast<std::size_t>(std::count(lineEnds.begin(), lineEnds.end(), "\r\n"));
        return text::ConvertLineEnds(text, 2 * crLf > lineEnds.size() ? "\r\n" : "\n");
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += i < lineEnds.size() ? recognition::LineContent(lines[i]) + lineEnds[i] : lines[i];
    return out;
}

}  // namespace

CCommentUpdate::CCommentUpdate(CMacroExpander& expander, IHostTexts* today, IUserPrompt* asker, IClock* clock)
    : m_expander(expander), m_today(today), m_asker(asker), m_clock(clock) {}

std::string CCommentUpdate::Write(const std::string& templateText, PromptMode mode,
                                  const RecognisedComment& comment, const std::string& declaration) {
    m_dropped.clear();
    m_droppedDescribed.clear();
    m_asked.clear();
    const CTemplateText read(templateText);
    if (!read.Faults().empty())
        throw CTemplateFault(read.Faults().front().line, read.Faults().front().message);
    CSystemClock systemClock;
    const std::map<std::string, std::string> builtIns = BuiltInValues(
        comment, m_today, (m_clock ? *m_clock : systemClock).Today(), m_settings, read.Settings());

    std::map<std::string, std::string> answers = comment.values.answers;
    const std::string text = text::WithoutLeadingLines(read.Text(), comment.droppedLeadingLines);
    const bool function = text.find(arglist::kArgumentTag) != std::string::npos;
    if (function) FollowArguments(comment, declaration, answers);
    if (m_given) {
        for (auto& entry : answers) {
            std::string given;
            if (m_given(entry.first, given)) entry.second = given;
        }
    }
    CRecalledPrompt prompt(answers, m_asker);
    // The engine gets today's parts back however the expansion ends.
    struct GiveBack {
        CCommentUpdate& update;
        const TemplateSettings settings;
        ~GiveBack() {
            update.m_expander.SetTemplateSettings(settings);
            update.m_expander.SetBuiltInValues(nullptr);
            update.m_expander.SetHostAccess(update.m_today);
            update.m_expander.SetClock(update.m_clock);
            update.m_expander.SetUserPrompt(update.m_asker);
        }
    } giveBack{*this, m_expander.GetTemplateSettings()};
    TemplateSettings settings = read.Settings();
    // A comment laid before values that end their lines went in as they are is written as it was laid.
    if (comment.openEndsPadded) settings.openEndsAsIs = false;
    m_expander.SetTemplateSettings(settings);
    m_expander.SetBuiltInValues(&builtIns);
    m_expander.SetUserPrompt(&prompt);
    const std::string written =
        function ? m_expander.ExpandFunctionComment(text, declaration) : m_expander.Expand(text, mode);
    m_asked = prompt.HandedOn();
    return InItsLook(written, comment);
}

// Each description goes to the argument of today's declaration with the same
// name; the old arguments' prompts are not today's.
void CCommentUpdate::FollowArguments(const RecognisedComment& comment, const std::string& declaration,
                                     std::map<std::string, std::string>& answers) {
    const std::vector<std::string> arguments =
        CDeclarationReader(m_expander.GetDeclarationSyntax()).Arguments(declaration);
    std::vector<bool> kept(comment.arguments.size(), false);
    for (const std::string& argument : arguments) {
        const std::string name = arglist::IdentifierOf(argument);
        for (std::size_t i = 0; i < comment.arguments.size(); ++i) {
            if (kept[i] || arglist::IdentifierOf(comment.arguments[i].argument) != name) continue;
            answers[arglist::PromptTextFor(argument)] = comment.arguments[i].description;
            kept[i] = true;
            break;
        }
    }
    for (std::size_t i = 0; i < comment.arguments.size(); ++i) {
        if (kept[i]) continue;
        m_dropped.push_back(comment.arguments[i].argument);
        if (!comment.arguments[i].description.empty())
            m_droppedDescribed.push_back(comment.arguments[i].argument);
    }
    for (const ArgumentDescription& old : comment.arguments) {
        const std::string prompt = arglist::PromptTextFor(old.argument);
        bool today = false;
        for (const std::string& argument : arguments)
            today = today || arglist::PromptTextFor(argument) == prompt;
        if (!today) answers.erase(prompt);
    }
}

// The comment written again keeps the look it has in the text: its line
// ends, and trailing blanks stripped as an editor stripped them.
std::string CCommentUpdate::InItsLook(std::string written, const RecognisedComment& comment) {
    if (!comment.lineEnd.empty()) written = text::ConvertLineEnds(written, comment.lineEnd);
    if (!comment.lineEnds.empty()) written = WithLineEnds(written, comment);
    if (comment.blanksStripped) written = text::WithoutTrailingBlanksOfLines(written);
    if (comment.finalLineEndMissing) written = WithoutFinalLineEnd(written);
    return written;
}
