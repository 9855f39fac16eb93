#include "comments/CCommentRecogniser.h"

#include <utility>

#include "comments/TemplatePlaces.h"
#include "macros/CMacroExpander.h"

using recognition::HintKey;
using recognition::PlaceKind;

CCommentRecogniser::CCommentRecogniser(std::vector<std::string> macroNames,
                                       std::vector<std::string> macroValues)
    : m_macroNames(std::move(macroNames)), m_macroValues(std::move(macroValues)) {}

void CCommentRecogniser::SetHostHints(std::string documentName, std::string documentFullName,
                                      std::string selection, std::string projectName) {
    m_documentName = std::move(documentName);
    m_documentFullName = std::move(documentFullName);
    m_selection = std::move(selection);
    m_projectName = std::move(projectName);
}

bool CCommentRecogniser::Recognise(const std::string& templateText, const std::string& text, PromptMode mode,
                                   RecognisedComment& comment) const {
    return ReaderFor(templateText, text, mode)->Longest(0, comment);
}

bool CCommentRecogniser::RecogniseWhole(const std::string& templateText, const std::string& text,
                                        PromptMode mode, RecognisedComment& comment) const {
    return ReaderFor(templateText, text, mode)->EndingAt(0, text.size(), comment);
}

std::unique_ptr<CCommentReader> CCommentRecogniser::ReaderFor(const std::string& templateText,
                                                              const std::string& text,
                                                              PromptMode mode) const {
    return std::make_unique<CCommentReader>(templateText, text, mode, Settings());
}

RecognitionSettings CCommentRecogniser::Settings() const {
    RecognitionSettings settings;
    settings.macroNames = m_macroNames;
    settings.measure = m_measure;
    for (std::size_t i = 0; i < m_macroNames.size() && i < m_macroValues.size(); ++i)
        settings.hints.emplace(HintKey(PlaceKind::User, m_macroNames[i]), m_macroValues[i]);
    const std::vector<std::string>& builtIns = CMacroExpander::BuiltInNames();
    const std::string hostHints[] = {m_documentName, m_documentFullName, m_selection, m_projectName};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!hostHints[i].empty())
            settings.hints.emplace(HintKey(PlaceKind::BuiltIn, builtIns[i]), hostHints[i]);
    }
    return settings;
}
