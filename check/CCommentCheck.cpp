/*
 * Finds template comments in a source text whose filled-in values no longer match the declaration
 * below them, the document's names, the project, the day or the user macros, and functions that
 * have no comment. A caller takes the comments from Comments and hands them, with the same text,
 * to Stale or Missing. Stale has Judge compare arguments and values first, then run Rewrite as a
 * trial, and a comment counts as stale only when both show a change. Rewrite also serves callers
 * that want the new text, with a prompt or given answers. The recogniser and the expander are
 * shared between calls and set up anew for the document or comment at hand, so calls on one object
 * must not overlap.
 */
#include "check/CCommentCheck.h"

#include <algorithm>
#include <utility>

#include "declarations/ArgumentParser.h"
#include "declarations/CFunctionDeclarations.h"
#include "declarations/FunctionNames.h"
#include "clock/CFixedClock.h"
#include "clock/CSystemClock.h"
#include "host/CFixedHostTexts.h"
#include "macros/ArgumentList.h"
#include "macros/BuiltInMacros.h"
#include "macros/CMacroExpander.h"
#include "text/TextOps.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The comma depends on what is joined so far, not on the position: "a" and "b" give "a, b", while
// an empty first part leaves no leading comma.
std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

int LineAt(const std::string& text, std::size_t offset) {
    return static_cast<int>(text::LineNumberAt(text, offset));
}

// ExtraTemplate leaves the switch and gets the general word after it; Judge then adds the
// template's own name to the finding.
std::string KindOf(const CommentTemplate& source) {
    switch (source.kind) {
        case CommentKind::FunctionComment: return "function";
        case CommentKind::FileComment: return "file";
        case CommentKind::ChangeLogComment: return "changelog";
        case CommentKind::ExtraTemplate: break;
    }
    return "template";
}

// Null means the comment holds no value under that name, which differs from holding an empty one.
// The pointer leads into the map, so it is good only as long as the map is.
const std::string* Stood(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

// Members are initialised in the order the class declares them, so m_templates, m_today and
// m_recogniser must be declared before the members built from them. The templates parameter is
// moved from, which is why m_comments takes the member.
CCommentCheck::CCommentCheck(std::vector<CommentTemplate> templates, const CheckToday& today,
                             DeclarationSyntax declarations)
    : m_templates(std::move(templates)),
      m_today(today),
      m_declarations(declarations),
      m_recogniser(today.macroNames, today.macroValues),
      m_comments(m_templates, m_recogniser),
      m_expander(std::make_unique<CMacroExpander>()) {
    // Settled once here, so a run that passes midnight still compares day values with one and the
    // same day.
    m_todaysDay = m_today.hasDate ? m_today.date : CSystemClock().Today();
    m_expander->SetDeclarationSyntax(declarations);
}

// Defined where CMacroExpander is a complete type, which unique_ptr needs in order to delete it.
CCommentCheck::~CCommentCheck() = default;

std::vector<TextComment> CCommentCheck::Comments(const std::string& text, const DocumentNames& names) {
    // The hints must be in place before Find runs, and they replace those of the document before.
    m_recogniser.SetHostHints(names.name, names.fullName, std::string(), m_today.project);
    return m_comments.Find(text, m_today.measures);
}

// The comments must come from this very text, since Judge uses their offsets to cut and count in
// it. Findings keep the order of the comments.
std::vector<StaleComment> CCommentCheck::Stale(const std::string& text, const DocumentNames& names,
                                               const std::vector<TextComment>& comments) {
    std::vector<StaleComment> stale;
    for (const TextComment& comment : comments) {
        StaleComment found;
        if (Judge(text, names, comment, found)) stale.push_back(std::move(found));
    }
    return stale;
}

// Fills stale as it goes, even when it returns false, so its content counts only after true.
bool CCommentCheck::Judge(const std::string& text, const DocumentNames& names, const TextComment& comment,
                          StaleComment& stale) {
    const FoundComment& found = comment.found;
    const RecognisedComment& recognised = found.comment;
    stale.comment = comment;
    Finding& finding = stale.finding;
    finding.kind = KindOf(found.source);
    if (found.source.kind == CommentKind::ExtraTemplate) finding.templateName = found.source.name;
    const std::size_t end = found.End();
    finding.line = LineAt(text, found.start);
    finding.endLine =
        finding.line +
        static_cast<int>(
            std::count(text.begin() + static_cast<std::ptrdiff_t>(found.start),
                       text.begin() + static_cast<std::ptrdiff_t>(end > found.start ? end - 1 : end), '\n'));

    std::vector<std::string> parts;
    // Without an argument tag in the template the declaration is not read, so stale.declaration
    // and finding.function stay empty and the message names no function.
    if (found.source.text.find(arglist::kArgumentTag) != std::string::npos) {
        stale.declaration = m_declarations.TextFrom(text, end);
        finding.function = declnames::FunctionNameOf(stale.declaration);
        CompareArguments(recognised, stale, parts);
    }
    CompareValues(recognised, names, finding.differences, parts);
    if (finding.differences.empty()) return false;
    // The update's own rewrite decides: what it writes as it stands is no finding.
    const std::string written = Rewrite(stale, names, nullptr, CCommentUpdate::GivenAnswers());
    if (written == text.substr(found.start, recognised.length)) return false;

    std::string what = found.source.Describe();
    if (!finding.function.empty()) what += " of " + Quoted(finding.function);
    finding.message = what + ": " + Joined(parts);
    return true;
}

// Pairs the comment's argument lines with the declaration's arguments by identifier, then reports
// in turn lines without an argument, arguments without a line, changed texts and a changed order.
// A gone argument has no new value in its Difference and an added one no old value; both also go
// into stale.gone and stale.added.
void CCommentCheck::CompareArguments(const RecognisedComment& comment, StaleComment& stale,
                                     std::vector<std::string>& parts) const {
    const std::vector<std::string> today = m_declarations.Arguments(stale.declaration);
    std::vector<Difference>& differences = stale.finding.differences;
    // Each line goes with the first argument of its name, as the update takes them.
    std::vector<int> matchOf(comment.arguments.size(), -1);
    // An argument can be taken once only: with two lines for 'n' and one argument 'n', the first
    // line gets it and the second is reported as gone.
    std::vector<bool> taken(today.size(), false);
    for (std::size_t i = 0; i < comment.arguments.size(); ++i) {
        const std::string name = arglist::IdentifierOf(comment.arguments[i].argument);
        for (std::size_t j = 0; j < today.size(); ++j) {
            if (taken[j] || arglist::IdentifierOf(today[j]) != name) continue;
            taken[j] = true;
            matchOf[i] = static_cast<int>(j);
            break;
        }
    }
    // One message then stands for all the lines, in place of "is gone" for each; the differences
    // and stale.gone still list them singly.
    const bool noDeclaration = !m_declarations.HasParameterList(stale.declaration);
    if (noDeclaration && !comment.arguments.empty()) parts.push_back("no declaration right below it");
    for (std::size_t i = 0; i < comment.arguments.size(); ++i) {
        if (matchOf[i] >= 0) continue;
        const std::string& argument = comment.arguments[i].argument;
        const std::string name = arglist::IdentifierOf(argument);
        differences.push_back(Difference{"argument", name, argument, std::nullopt});
        stale.gone.push_back(argument);
        if (!noDeclaration) parts.push_back(Quoted(name) + " is gone");
    }
    for (std::size_t j = 0; j < today.size(); ++j) {
        if (taken[j]) continue;
        const std::string name = arglist::IdentifierOf(today[j]);
        differences.push_back(Difference{"argument", name, std::nullopt, today[j]});
        stale.added.push_back(today[j]);
        parts.push_back(Quoted(name) + " has no line");
    }
    std::vector<std::string> stoodOrder, todaysOrder;
    int previous = -1;
    bool inOrder = true;
    for (std::size_t i = 0; i < comment.arguments.size(); ++i) {
        if (matchOf[i] < 0) continue;
        const std::string& stood = comment.arguments[i].argument;
        const std::string& now = today[static_cast<std::size_t>(matchOf[i])];
        const std::string name = arglist::IdentifierOf(stood);
        stoodOrder.push_back(name);
        // Only paired lines count, so an inserted argument is no reordering: lines a, b against a,
        // x, b give positions 0, 2, which rise. Lines a, b, c against b, a, c give 1, 0, 2, and
        // the drop from 1 to 0 marks the order as changed.
        inOrder = inOrder && matchOf[i] > previous;
        previous = matchOf[i];
        if (stood == now) continue;
        differences.push_back(Difference{"argument", name, stood, now});
        parts.push_back("the line of " + Quoted(name) + " reads " + Quoted(stood) + ", the declaration " +
                        Quoted(now));
    }
    if (inOrder) return;
    for (std::size_t j = 0; j < today.size(); ++j) {
        if (taken[j]) todaysOrder.push_back(arglist::IdentifierOf(today[j]));
    }
    differences.push_back(Difference{"order", std::string(), Joined(stoodOrder), Joined(todaysOrder)});
    parts.push_back("the arguments stand in another order than in the declaration");
}

void CCommentCheck::CompareValues(const RecognisedComment& comment, const DocumentNames& names,
                                  std::vector<Difference>& differences,
                                  std::vector<std::string>& parts) const {
    // The file's name and path always; the project and what the day gives where asked for.
    using builtins::Source;
    for (const builtins::BuiltInMacro& macro : builtins::Table()) {
        std::string now;
        switch (macro.source) {
            case Source::DocumentName: now = names.name; break;
            case Source::DocumentFullName: now = names.fullName; break;
            case Source::ProjectName:
                if (m_today.also.project) now = m_today.project;
                break;
            case Source::Day:
                if (m_today.also.date) now = macro.value(std::string(), m_todaysDay, TemplateSettings());
                break;
            // Whoever updates a comment signs it: a check compares no login name.
            case Source::LoginName:
            case Source::Selection: break;
        }
        const std::string* stood = Stood(comment.values.builtIns, macro.name);
        // An empty value today means not asked for or not known, and neither counts as a change.
        if (!stood || now.empty() || *stood == now) continue;
        differences.push_back(Difference{macro.what, std::string(), *stood, now});
        parts.push_back(std::string("the ") + macro.what + " " + Quoted(*stood) + " is now " + Quoted(now));
    }
    if (!m_today.also.macros) return;
    // Names and values pair by index, and a name beyond the end of the values is passed over.
    // Unlike the built-in macros, a user macro whose value is now empty is still compared.
    for (std::size_t i = 0; i < m_today.macroNames.size() && i < m_today.macroValues.size(); ++i) {
        const std::string* stood = Stood(comment.values.userMacros, m_today.macroNames[i]);
        if (!stood || *stood == m_today.macroValues[i]) continue;
        differences.push_back(Difference{"macro", m_today.macroNames[i], *stood, m_today.macroValues[i]});
        parts.push_back(m_today.macroNames[i] + " " + Quoted(*stood) + " is now " +
                        Quoted(m_today.macroValues[i]));
    }
}

std::vector<Finding> CCommentCheck::Missing(const std::string& text,
                                            const std::vector<TextComment>& comments) const {
    // The lines right below the function comments.
    std::vector<int> described;
    for (const TextComment& comment : comments) {
        if (comment.found.source.kind != CommentKind::FunctionComment) continue;
        // This is the line of the first character after the comment. The match with a
        // declaration's first line is exact, so a function separated from its comment by a blank
        // line is reported as missing one.
        described.push_back(LineAt(text, comment.found.start + comment.found.comment.length));
    }
    std::vector<Finding> missing;
    for (const FunctionDeclaration& declaration : CFunctionDeclarations::Of(text)) {
        if (std::find(described.begin(), described.end(), declaration.first) != described.end()) continue;
        Finding finding;
        finding.kind = "missing";
        finding.function = declaration.name;
        finding.line = declaration.first;
        finding.endLine = declaration.last;
        finding.message = Quoted(declaration.name) + " has no function comment";
        missing.push_back(std::move(finding));
    }
    return missing;
}

// Returns the new text and leaves the document alone. Judge calls it without a prompt or answers,
// just to see whether anything would change.
std::string CCommentCheck::Rewrite(const StaleComment& stale, const DocumentNames& names, IUserPrompt* prompt,
                                   const CCommentUpdate::GivenAnswers& given,
                                   std::vector<std::string>* asked) {
    const FoundComment& found = stale.comment.found;
    // User macros not compared keep the values that stand in the comment.
    std::vector<std::string> values = m_today.macroValues;
    if (!m_today.also.macros) {
        for (std::size_t i = 0; i < m_today.macroNames.size() && i < values.size(); ++i) {
            if (const std::string* stood = Stood(found.comment.values.userMacros, m_today.macroNames[i]))
                values[i] = *stood;
        }
    }
    m_expander->SetMacros(m_today.macroNames, values);
    m_expander->SetMeasure(stale.comment.measure);
    // An empty text keeps the one that stands.
    CFixedHostTexts host(names.name, names.fullName, std::string(),
                         m_today.also.project ? m_today.project : std::string());
    std::unique_ptr<CFixedClock> clock;
    if (m_today.hasDate) clock = std::make_unique<CFixedClock>(m_today.date);
    CCommentUpdate update(*m_expander, &host, prompt, clock.get());
    UpdateSettings settings;
    // The same flag lets CompareValues look at the day macros, so comparison and rewrite have to
    // go on sharing it.
    settings.renewDate = m_today.also.date;
    update.UseSettings(settings);
    if (given) update.SetGivenAnswers(given);
    std::string written =
        update.Write(found.source.text, found.source.mode, found.comment, stale.declaration);
    // The expander outlives this call while host and clock end with it, so it must not keep
    // pointers to them or to the caller's prompt.
    m_expander->SetHostAccess(nullptr);
    m_expander->SetClock(nullptr);
    m_expander->SetUserPrompt(nullptr);
    if (asked) *asked = update.AskedPrompts();
    return written;
}
