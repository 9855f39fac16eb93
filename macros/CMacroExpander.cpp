#include "macros/CMacroExpander.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "declarations/CDeclarationReader.h"
#include "macros/ArgumentList.h"
#include "macros/BuiltInMacros.h"
#include "macros/CExpansionTooLarge.h"
#include "macros/CMacroNames.h"
#include "macros/CMacroPass.h"
#include "macros/COpenEnds.h"
#include "macros/CPiecePromptPass.h"
#include "macros/CPromptScan.h"
#include "clock/CSystemClock.h"
#include "clock/IClock.h"
#include "host/IHostTexts.h"
#include "macros/IUserPrompt.h"
#include "macros/LineLayout.h"
#include "macros/PromptSyntax.h"
#include "templates/CTemplateFault.h"
#include "templates/CTemplateText.h"
#include "text/TextOps.h"

namespace {

// A template's settings lines read and taken out for the length of one call
// of the engine, their settings in use; those set before come back at its
// end. A template with faults is not expanded (CTemplateFault).
class CTemplateScope {
public:
    CTemplateScope(const std::string& text, TemplateSettings& settings)
        : m_text(&text), m_settings(settings), m_saved(settings) {
        if (!CTemplateText::HasSettings(text)) return;
        const CTemplateText read(text);
        if (!read.Faults().empty())
            throw CTemplateFault(read.Faults().front().line, read.Faults().front().message);
        m_own = read.Text();
        m_text = &m_own;
        settings = read.Settings();
    }
    ~CTemplateScope() { m_settings = m_saved; }
    CTemplateScope(const CTemplateScope&) = delete;
    CTemplateScope& operator=(const CTemplateScope&) = delete;

    const std::string& Text() const { return *m_text; }

private:
    const std::string* m_text;
    std::string m_own;
    TemplateSettings& m_settings;
    const TemplateSettings m_saved;
};

}  // namespace

CMacroExpander::CMacroExpander() = default;

CMacroExpander::~CMacroExpander() = default;

std::string CMacroExpander::Expand(const std::string& templateText, PromptMode promptMode) {
    const CTemplateScope scope(templateText, m_settings);
    const std::string& given = scope.Text();
    RefreshBuiltInMacros();
    std::size_t inputSize = given.size();
    for (const std::string& value : m_builtInValues) inputSize += value.size();
    for (const std::string& value : m_macroValues) inputSize += value.size();
    m_given = inputSize;
    m_context.sizeLimit = CExpansionTooLarge::LimitFor(m_given);
    m_context.measure = m_measure;
    m_context.lineEnd = layout::LineEndOf(given);

    std::vector<COpenEnds::Macro> macros;
    for (std::size_t i = 0; i < m_builtInNames.size(); ++i)
        macros.push_back(COpenEnds::Macro{m_builtInNames[i], m_builtInValues[i]});
    for (std::size_t i = 0; i < m_macroNames.size() && i < m_macroValues.size(); ++i)
        macros.push_back(COpenEnds::Macro{m_macroNames[i], m_macroValues[i]});
    const auto openEndsOf = [&](bool prompts) {
        std::unique_ptr<COpenEnds> ends;
        if (!m_settings.openEndsAsIs) return ends;
        ends = std::make_unique<COpenEnds>(given, macros, m_macroNames, prompts,
                                           m_labelled != nullptr ? *m_labelled : CLabelledPrompts::None());
        if (!ends->Renamed()) ends.reset();
        return ends;
    };
    // The macros' result goes into a buffer kept from one expansion to the
    // next; it becomes the result itself when no prompt follows. Where a
    // placeholder does not come through, the prompts keep their layout, as in
    // prompt mode 0; where a macro's does not, every macro keeps it too.
    std::unique_ptr<COpenEnds> openEnds = openEndsOf(promptMode == PromptMode::InLines);
    ExpandMacros(openEnds ? openEnds->Text() : given, openEnds ? &openEnds->Aliases() : nullptr);
    if (openEnds && !openEnds->CameThrough(m_expanded) && openEnds->RenamedPrompts()) {
        openEnds = openEndsOf(false);
        ExpandMacros(openEnds ? openEnds->Text() : given, openEnds ? &openEnds->Aliases() : nullptr);
    }
    if (openEnds && !openEnds->CameThrough(m_expanded)) {
        openEnds.reset();
        ExpandMacros(given, nullptr);
    }
    if (m_expanded.find(prompts::kAskToUser) == std::string::npos) return std::move(m_expanded);
    if (!openEnds || !openEnds->RenamedPrompts()) {
        return promptMode == PromptMode::Plain ? ExpandPromptsPlain(m_expanded)
                                               : ExpandPromptsInLines(m_expanded);
    }
    struct Restore {
        CMacroExpander& engine;
        const CLabelledPrompts* labelled;
        ~Restore() {
            engine.m_labelled = labelled;
            engine.m_openEnds = nullptr;
            engine.m_openAnswers.clear();
        }
    } restore{*this, m_labelled};
    m_labelled = &openEnds->Prompts();
    m_openEnds = openEnds.get();
    m_openAnswers.clear();
    return ExpandPromptsInLines(m_expanded);
}

ReadStatus CMacroExpander::LoadMacroFile(const std::string& fileName) {
    return LoadMacroFileFromPath(CFileAccess::JoinPath(m_directory, fileName));
}

ReadStatus CMacroExpander::LoadMacroFileFromPath(const std::string& path) {
    return m_macroFile.Read(path, m_macroNames, m_macroValues);
}

void CMacroExpander::LoadMacroText(std::string fileText) {
    m_macroFile.ReadText(std::move(fileText), m_macroNames, m_macroValues);
}

ReadStatus CMacroExpander::ReloadMacroFile() {
    return m_macroFile.Read(m_macroFile.GetPath(), m_macroNames, m_macroValues);
}

void CMacroExpander::SetMacros(std::vector<std::string> names, std::vector<std::string> values) {
    m_macroNames = std::move(names);
    m_macroValues = std::move(values);
}

const std::vector<std::string>& CMacroExpander::BuiltInNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const builtins::BuiltInMacro& macro : builtins::Table()) all.push_back(macro.name);
        return all;
    }();
    return names;
}

void CMacroExpander::RefreshBuiltInMacros() {
    m_builtInNames.clear();
    m_builtInValues.clear();
    const auto taken = [this](const builtins::BuiltInMacro& macro) {
        return !builtins::YieldsTo(macro, m_macroNames);
    };
    if (m_givenBuiltIns != nullptr) {
        for (const builtins::BuiltInMacro& macro : builtins::Table()) {
            if (!taken(macro)) continue;
            const auto given = m_givenBuiltIns->find(macro.name);
            m_builtInNames.push_back(macro.name);
            m_builtInValues.push_back(given == m_givenBuiltIns->end() ? std::string() : given->second);
        }
        return;
    }
    // Each text the host tells is asked for once, in the order of the sources.
    using builtins::Source;
    std::string texts[static_cast<int>(Source::Day)];
    if (m_hostAccess != nullptr) {
        for (int source = 0; source < static_cast<int>(Source::Day); ++source)
            texts[source] = builtins::TextOf(static_cast<Source>(source), *m_hostAccess);
    }
    CSystemClock systemClock;
    const CalendarDate day = (m_clock != nullptr ? *m_clock : systemClock).Today();
    for (const builtins::BuiltInMacro& macro : builtins::Table()) {
        if (!taken(macro)) continue;
        const bool told = macro.source != Source::Day;
        m_builtInNames.push_back(macro.name);
        m_builtInValues.push_back(
            macro.value(told ? texts[static_cast<int>(macro.source)] : std::string(), day, m_settings));
    }
}

// A short built-in value is padded, so that the box keeps its border; a short
// user value is put in as it is and moves the rest of its line.
void CMacroExpander::ExpandMacros(const std::string& text, const std::vector<std::string>* aliases) {
    std::vector<MacroDefinition> macros;
    macros.reserve(m_builtInNames.size() + m_macroNames.size());
    std::size_t index = 0;
    const auto add = [&](const std::vector<std::string>& names, const std::vector<std::string>& values,
                         MacroKind shortValueKind) {
        const std::size_t count = std::min(names.size(), values.size());
        for (std::size_t i = 0; i < count; ++i, ++index) {
            const MacroKind kind = values[i].size() < kWrapThreshold ? shortValueKind : MacroKind::InLines;
            macros.push_back(MacroDefinition{names[i], values[i], kind});
            // Where the macro ends a line, that occurrence goes in plainly, at the macro's turn.
            if (aliases != nullptr && index < aliases->size() && !(*aliases)[index].empty())
                macros.push_back(MacroDefinition{(*aliases)[index], values[i], MacroKind::Plain});
        }
    };
    add(m_builtInNames, m_builtInValues, MacroKind::Padded);
    add(m_macroNames, m_macroValues, MacroKind::Plain);
    CMacroPass(macros, MacroNamesIndex(macros), m_context, m_expanded).Run(text);
}

const CMacroNames& CMacroExpander::MacroNamesIndex(const std::vector<MacroDefinition>& macros) {
    const auto same = [&] {
        if (m_indexedNames.size() != macros.size()) return false;
        for (std::size_t i = 0; i < macros.size(); ++i)
            if (m_indexedNames[i] != macros[i].name) return false;
        return true;
    };
    if (m_namesIndex != nullptr && same()) return *m_namesIndex;
    m_indexedNames.clear();
    for (const MacroDefinition& macro : macros) m_indexedNames.emplace_back(macro.name);
    const std::vector<std::string_view> names(m_indexedNames.begin(), m_indexedNames.end());
    m_namesIndex = std::make_unique<CMacroNames>(names);
    return *m_namesIndex;
}

std::string CMacroExpander::ExpandPromptsInLines(const std::string& text) {
    return ExpandPrompts(text, PromptMode::InLines);
}

std::string CMacroExpander::ExpandPromptsPlain(const std::string& text) {
    return ExpandPrompts(text, PromptMode::Plain);
}

// One scan where it gives the rules' bytes; otherwise the pass in the rules'
// order, whose first questions get the answers that the scan was given.
// Labelled prompts are the pass's alone.
std::string CMacroExpander::ExpandPrompts(const std::string& text, PromptMode mode) {
    if (text.find(prompts::kAskToUser) == std::string::npos) return text;
    m_context.lineEnd = layout::LineEndOf(text);
    const CPiecePromptPass::AskFunction ask = [this](const std::string& label) { return AskUser(label); };
    std::string result;
    const auto inOrder = [&](const CPiecePromptPass::AskFunction& askFor, const CLabelledPrompts& labelled) {
        CPiecePromptPass(text, mode, askFor, m_context, labelled).Expand(result);
    };
    if (m_labelled != nullptr) {
        inOrder(ask, *m_labelled);
        return result;
    }
    CPromptScan scan(text, mode, ask, m_context);
    if (scan.Expand(result)) return result;

    const std::vector<std::pair<std::string, std::string>> given = scan.GetQuestions();
    std::size_t replayed = 0;
    const CPiecePromptPass::AskFunction replay = [&](const std::string& label) {
        if (replayed < given.size() && given[replayed].first == label) return given[replayed++].second;
        replayed = given.size();
        return AskUser(label);
    };
    inOrder(replay, CLabelledPrompts::None());
    return result;
}

// An answer is given to the expansion as the template is: the limit grows with it.
std::string CMacroExpander::AskUser(const std::string& label) {
    const bool once = m_openEnds != nullptr && m_openEnds->EndsALine(prompts::PromptTextOf(label));
    const auto answered = once ? m_openAnswers.find(label) : m_openAnswers.end();
    std::string answer = answered != m_openAnswers.end() ? answered->second
                         : m_userPrompt != nullptr       ? m_userPrompt->AskUser(label)
                                                         : std::string();
    if (once) m_openAnswers[label] = answer;
    m_given += answer.size();
    m_context.sizeLimit = CExpansionTooLarge::LimitFor(m_given);
    return answer;
}

arglist::ArgumentLines CMacroExpander::LayArguments(const std::string& templateText,
                                                    const std::string& declaration) const {
    return LayArguments(templateText, CDeclarationReader(m_declarations).Arguments(declaration),
                        {&templateText, &declaration}, templateText.size() + declaration.size());
}

arglist::ArgumentLines CMacroExpander::LayArgumentList(const std::string& templateText,
                                                       const std::vector<std::string>& arguments) const {
    // These are pointers to the caller's strings, not copies, so the template and arguments must
    // stay alive and unmoved until the layout is done.
    std::vector<const std::string*> reserved = {&templateText};
    std::size_t given = templateText.size();
    for (const std::string& argument : arguments) {
        reserved.push_back(&argument);
        given += argument.size();
    }
    return LayArguments(templateText, arguments, reserved, given);
}

arglist::ArgumentLines CMacroExpander::LayArguments(const std::string& templateText,
                                                    const std::vector<std::string>& arguments,
                                                    std::vector<const std::string*> reserved,
                                                    std::size_t given) const {
    layout::Context context;
    context.sizeLimit = CExpansionTooLarge::LimitFor(given);
    context.measure = m_measure;
    context.lineEnd = layout::LineEndOf(templateText);
    // The user macros' values join the reserved texts but not the size in given, which counts only
    // the template and the arguments or declaration.
    for (const std::string& value : m_macroValues) reserved.push_back(&value);
    return arglist::LayArgumentLines(templateText, arguments, reserved, m_macroNames, context);
}

std::string CMacroExpander::ExpandFunctionArguments(std::string body, std::string declaration) {
    const CTemplateScope scope(body, m_settings);
    const std::string& templateText = scope.Text();
    layout::Context context;
    context.sizeLimit = CExpansionTooLarge::LimitFor(templateText.size() + declaration.size());
    context.measure = m_measure;
    context.lineEnd = layout::LineEndOf(templateText);
    return arglist::WithEntriesWrittenOut(LayArguments(templateText, declaration), context);
}

std::string CMacroExpander::ExpandFunctionComment(const std::string& body, const std::string& declaration) {
    const CTemplateScope scope(body, m_settings);
    const std::string& templateText = scope.Text();
    const arglist::ArgumentLines lines = LayArguments(templateText, declaration);
    return ExpandWithLabelledPrompts(lines.text, PromptMode::InLines, lines.labelledPrompts);
}

std::string CMacroExpander::ExpandWithLabelledPrompts(const std::string& text, PromptMode promptMode,
                                                      const CLabelledPrompts& labelled) {
    if (labelled.All().empty()) return Expand(text, promptMode);
    m_labelled = &labelled;
    struct Reset {
        const CLabelledPrompts*& labelled;
        ~Reset() { labelled = nullptr; }
    } reset{m_labelled};
    return Expand(text, promptMode);
}
