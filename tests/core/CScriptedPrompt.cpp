/*
 * Answers by position and never compares labels, so a test has to check Asked() against the labels
 * it expects.
 */
#include "CScriptedPrompt.h"

#include <stdexcept>

#include "TestSupport.h"

namespace {
const std::size_t kSlack = 20;
}

CScriptedPrompt::CScriptedPrompt(std::vector<std::pair<std::string, std::string>> script)
    : m_script(std::move(script)) {}

std::string CScriptedPrompt::AskUser(const std::string& label) {
    m_asked.push_back(label);
    const std::size_t index = m_asked.size() - 1;
    // With a script of 3 pairs, questions 4 to 23 get the empty text and the 24th throws.
    if (index >= m_script.size() + kSlack) {
        throw std::runtime_error("prompt asked " + std::to_string(m_asked.size()) + " times, last label " +
                                 coretest::Visible(label));
    }
    return index < m_script.size() ? m_script[index].second : std::string();
}

std::vector<std::string> CScriptedPrompt::ExpectedLabels() const {
    std::vector<std::string> labels;
    for (const auto& step : m_script) labels.push_back(step.first);
    return labels;
}
