/*
 * Hands each worker its own comment check for each language, built on first use and kept as long
 * as this object, so that workers share no check.
 */
#include "cli/CTreeChecks.h"

#include "check/CCommentCheck.h"
#include "cli/CTreeInputs.h"
#include "languages/SourceLanguage.h"

CTreeChecks::CTreeChecks(const CTreeInputs& inputs, unsigned workers) : m_inputs(inputs), m_checks(workers) {}

// Defined here, where CCommentCheck is complete, as unique_ptr needs to delete one.
CTreeChecks::~CTreeChecks() = default;

CCommentCheck& CTreeChecks::For(unsigned worker, const std::string& path) {
    const SourceLanguage& language = m_inputs.LanguageOf(path);
    std::unique_ptr<CCommentCheck>& check = m_checks.at(worker)[language.name];
    if (!check) {
        check = std::make_unique<CCommentCheck>(m_inputs.TemplatesOf(language), m_inputs.Today(),
                                                language.declarations);
    }
    return *check;
}
