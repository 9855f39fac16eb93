#include "comments/CRecalledPrompt.h"

#include "macros/PromptSyntax.h"

CRecalledPrompt::CRecalledPrompt(const std::map<std::string, std::string>& answers, IUserPrompt* asker)
    : m_answers(answers), m_asker(asker) {}

std::string CRecalledPrompt::AskUser(const std::string& label) {
    const std::string prompt = prompts::PromptTextOf(label);
    const auto known = m_answers.find(prompt);
    if (known != m_answers.end()) return known->second;
    m_handedOn.push_back(prompt);
    return m_asker != nullptr ? m_asker->AskUser(label) : std::string();
}
