#include "macros/CMacroExpander.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "macros/ArgumentList.h"
#include "macros/CPromptPass.h"
#include "macros/CSystemClock.h"
#include "macros/IClock.h"
#include "macros/IHostTexts.h"
#include "macros/IUserPrompt.h"
#include "macros/LineLayout.h"
#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

namespace {

// A built-in or user value of this many characters or more is laid into its
// lines; a shorter one is put into the whole text at once.
constexpr std::size_t kWrapThreshold = 30;

// Writes the text with the value in place of the name into out.
using ReplaceStep = void (*)(const std::string& text, const std::string& name, const std::string& value,
                             std::string& out);

// The step writes into the other of two buffers, which then swap: the text is
// not allocated anew (and copied again as it grows) for every macro. A buffer
// too small for the step is replaced, with room for the text to grow.
void ReplaceThroughScratch(std::string& text, const std::string& name, const std::string& value,
                           ReplaceStep step, std::string& scratch) {
    if (scratch.capacity() < text.size() + text.size() / 8) {
        std::string larger;
        larger.reserve(text.size() + text.size() / 2);
        scratch.swap(larger);
    }
    step(text, name, value, scratch);
    text.swap(scratch);
}

// One list of macros, in list order, each on the output of the ones before.
// A macro that is not in the text costs no copy of it.
std::string ExpandMacroList(std::string text, const std::vector<std::string>& names,
                            const std::vector<std::string>& values, ReplaceStep shortValueStep,
                            std::string& scratch) {
    const std::size_t count = std::min(names.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = names[i];
        const std::string& value = values[i];
        if (name.empty() || text.find(name) == std::string::npos) continue;
        ReplaceStep step = layout::LayIntoLines;
        if (value.size() < kWrapThreshold) step = shortValueStep;
        ReplaceThroughScratch(text, name, value, step, scratch);
    }
    return text;
}

std::string FormatDate(const CalendarDate& date) {
    // strftime's "%d/%m/%Y", written out so that every C runtime gives the same digits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.day, date.month, date.year);
    return buffer;
}

}  // namespace

CMacroExpander::CMacroExpander() = default;

CMacroExpander::~CMacroExpander() = default;

std::string CMacroExpander::Expand(std::string text, PromptMode promptMode) {
    RefreshBuiltInMacros();
    std::string scratch;
    text = ExpandBuiltInMacros(std::move(text), scratch);
    text = ExpandUserMacros(std::move(text), scratch);
    return promptMode == PromptMode::Plain ? ExpandPromptsPlain(std::move(text), scratch)
                                           : ExpandPromptsInLines(std::move(text), scratch);
}

ReadStatus CMacroExpander::LoadMacroFile(const std::string& fileName) {
    return LoadMacroFileFromPath(CFileAccess::JoinPath(m_directory, fileName));
}

ReadStatus CMacroExpander::LoadMacroFileFromPath(const std::string& path) {
    return m_macroFile.Read(path, m_macroNames, m_macroValues);
}

ReadStatus CMacroExpander::ReloadMacroFile() {
    return m_macroFile.Read(m_macroFile.GetPath(), m_macroNames, m_macroValues);
}

void CMacroExpander::RefreshBuiltInMacros() {
    m_builtInNames.clear();
    m_builtInValues.clear();

    std::string documentName, documentFullName, selection, projectName;
    if (m_hostAccess != nullptr) {
        documentName = m_hostAccess->GetDocumentName();
        documentFullName = m_hostAccess->GetDocumentFullName();
        selection = m_hostAccess->GetSelectionText();
        projectName = m_hostAccess->GetActiveProjectName();
    }
    CSystemClock systemClock;
    IClock& clock = m_clock != nullptr ? *m_clock : systemClock;

    m_builtInNames = {"$FILENAME$", "$FILENAMEWPATH$", "$SELECTION$", "$PROJECT$", "$DATE$"};
    m_builtInValues = {documentName, documentFullName, text::Trim(selection), projectName,
                       FormatDate(clock.Today())};
}

// A short built-in value is padded, so that the box keeps its border.
std::string CMacroExpander::ExpandBuiltInMacros(std::string text, std::string& scratch) const {
    return ExpandMacroList(std::move(text), m_builtInNames, m_builtInValues, layout::ReplacePadded, scratch);
}

// A short user value is put in as it is and moves the rest of its line.
std::string CMacroExpander::ExpandUserMacros(std::string text, std::string& scratch) const {
    return ExpandMacroList(std::move(text), m_macroNames, m_macroValues, text::ReplaceAll, scratch);
}

std::string CMacroExpander::ExpandPromptsInLines(std::string text, std::string& scratch) {
    return ExpandPrompts(std::move(text), PromptMode::InLines, scratch);
}

std::string CMacroExpander::ExpandPromptsPlain(std::string text, std::string& scratch) {
    return ExpandPrompts(std::move(text), PromptMode::Plain, scratch);
}

std::string CMacroExpander::ExpandPrompts(std::string text, PromptMode mode, std::string& scratch) {
    if (text::Find(text, prompts::kAskToUser, 0) == -1) return text;
    const CPromptPass::AskFunction ask = [this](const std::string& label) { return AskUser(label); };
    CPromptPass(text, mode, ask).Expand(scratch);
    return std::move(scratch);
}

std::string CMacroExpander::AskUser(const std::string& label) {
    return m_userPrompt != nullptr ? m_userPrompt->AskUser(label) : std::string();
}

// The argument lines go in by one run of the line pass, each line one piece:
// every entry with its line feed is as long as the tag line's wrap width, and
// the separator drops the line feed from each piece.
std::string CMacroExpander::ExpandFunctionArguments(std::string templateText, std::string declaration,
                                                    arglist::Shortfall* shortfall) {
    const std::vector<std::string> arguments = arglist::ParseArguments(declaration);
    const int tag = text::Find(templateText, arglist::kArgumentTag, 0);
    if (shortfall) {
        shortfall->hasTag = tag != -1;
        shortfall->hasParameterList = arglist::HasParameterList(declaration);
    }
    if (tag == -1) return templateText;
    if (arguments.empty())
        return layout::ReplacePadded(templateText, arglist::kArgumentTag, arglist::kNoArguments);

    // Negative when no line feed follows the tag: then no entry fits.
    const int room = text::Find(templateText, "\n", tag) - tag;
    std::vector<std::string> lines = layout::SplitLines(templateText);
    layout::ReplaceInLines(
        arglist::kArgumentTag, lines,
        arglist::ArgumentListText(arguments, room, shortfall ? &shortfall->leftOut : nullptr), 1);
    return layout::JoinLines(lines);
}
