/*
 * Holds what is known of today (user macros, host texts, arguments, measure) and gives each new
 * reader a snapshot of it. Hints and measure must therefore be set before a reader is made, as
 * later changes do not reach it. Recognise and RecogniseWhole build a reader for a single call,
 * while ReaderFor lets the caller reuse one.
 */
#include "comments/CCommentRecogniser.h"

#include <utility>

#include "comments/TemplatePlaces.h"
#include "host/CFixedHostTexts.h"
#include "macros/BuiltInMacros.h"

using recognition::HintKey;
using recognition::PlaceKind;

CCommentRecogniser::CCommentRecogniser(std::vector<std::string> macroNames,
                                       std::vector<std::string> macroValues)
    : m_macroNames(std::move(macroNames)), m_macroValues(std::move(macroValues)) {}

// Replaces all five texts at once: a call that leaves out the login name clears one set earlier.
void CCommentRecogniser::SetHostHints(std::string documentName, std::string documentFullName,
                                      std::string selection, std::string projectName, std::string loginName) {
    m_documentName = std::move(documentName);
    m_documentFullName = std::move(documentFullName);
    m_selection = std::move(selection);
    m_projectName = std::move(projectName);
    m_loginName = std::move(loginName);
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
    settings.arguments = m_arguments;
    // A name without a value gets no hint, but it stays in macroNames and so still counts as a
    // user macro. Where two entries give the same key, emplace keeps the first.
    for (std::size_t i = 0; i < m_macroNames.size() && i < m_macroValues.size(); ++i)
        settings.hints.emplace(HintKey(PlaceKind::User, m_macroNames[i]), m_macroValues[i]);
    // The host texts told, as the built-in macros that are found from them.
    CFixedHostTexts told(m_documentName, m_documentFullName, m_selection, m_projectName, m_loginName);
    for (const builtins::BuiltInMacro& macro : builtins::Table()) {
        // The texts told here hold no day, so such a macro gets no hint.
        if (macro.source == builtins::Source::Day) continue;
        const std::string hint = builtins::TextOf(macro.source, told);
        // An empty host text is left out, unlike an empty user macro value, which is entered
        // above.
        if (!hint.empty()) settings.hints.emplace(HintKey(PlaceKind::BuiltIn, macro.name), hint);
    }
    return settings;
}
