#include "comments/CRecalledPrompt.h"

#include <utility>

#include "macros/PromptSyntax.h"

CRecalledPrompt::CRecalledPrompt(std::map<std::string, std::string> answers, IUserPrompt* asker)
    : m_answers(std::move(answers)), m_asker(asker) {}

std::string CRecalledPrompt::AskUser(const std::string& label) {
    const std::string prompt = prompts::PromptTextOf(label);
    const auto known = m_answers.find(prompt);
    if (known != m_answers.end()) return known->second;
    m_handedOn.push_back(prompt);
    return m_asker != nullptr ? m_asker->AskUser(label) : std::string();
}
