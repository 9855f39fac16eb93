#include "comments/CCommentRecogniser.h"

#include <map>
#include <utility>

#include "comments/CCheckEngine.h"
#include "comments/CCommentSearch.h"
#include "comments/CProbes.h"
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
    return Find(templateText, text, mode, false, comment);
}

bool CCommentRecogniser::RecogniseWhole(const std::string& templateText, const std::string& text,
                                        PromptMode mode, RecognisedComment& comment) const {
    return Find(templateText, text, mode, true, comment);
}

bool CCommentRecogniser::Find(const std::string& templateText, const std::string& text, PromptMode mode,
                              bool whole, RecognisedComment& comment) const {
    std::map<std::string, std::string> hints;
    for (std::size_t i = 0; i < m_macroNames.size() && i < m_macroValues.size(); ++i)
        hints.emplace(HintKey(PlaceKind::User, m_macroNames[i]), m_macroValues[i]);
    const std::vector<std::string>& builtIns = CMacroExpander::BuiltInNames();
    const std::string hostHints[] = {m_documentName, m_documentFullName, m_selection, m_projectName};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!hostHints[i].empty()) hints.emplace(HintKey(PlaceKind::BuiltIn, builtIns[i]), hostHints[i]);
    }
    recognition::CCheckEngine engine(m_macroNames, mode, m_measure);
    recognition::CProbes probes(templateText, text);
    if (m_measure == layout::Measure::DisplayColumns) probes.FindHeavy(templateText, text);
    recognition::CCommentSearch search(text, whole, m_macroNames, hints, engine, probes);
    return search.Run(templateText, comment);
}
