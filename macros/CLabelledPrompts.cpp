#include "macros/CLabelledPrompts.h"

#include <utility>

#include "macros/LineLayout.h"

const CLabelledPrompts& CLabelledPrompts::None() {
    static const CLabelledPrompts none;
    return none;
}

const CLabelledPrompts::Prompt* CLabelledPrompts::Find(std::string_view token) const {
    if (m_prompts.empty()) return nullptr;
    const auto found = m_prompts.find(token);
    return found == m_prompts.end() ? nullptr : &found->second;
}

std::string CLabelledPrompts::PromptTextOf(std::string_view token, std::string written) const {
    const Prompt* prompt = Find(token);
    return prompt != nullptr ? prompt->promptText : std::move(written);
}

std::size_t CLabelledPrompts::LabelLength(std::string_view token) const {
    const Prompt* prompt = Find(token);
    return prompt != nullptr ? prompt->label.size() : 0;
}

std::string CLabelledPrompts::PlainText(std::string_view token, const std::string& answer) const {
    const Prompt* prompt = Find(token);
    return prompt != nullptr ? prompt->label + answer : answer;
}

void CLabelledPrompts::LayIntoLineGroups(const std::string& token, const std::string& answer,
                                         std::vector<std::vector<std::string>>& groups,
                                         const layout::Context& context) const {
    const Prompt* prompt = Find(token);
    if (prompt == nullptr) return layout::LayIntoLineGroups(token, answer, groups, context);
    if (prompt->bordered)
        return layout::LayLabelledIntoLineGroups(token, prompt->label, answer, groups, context);
    std::string replaced;
    for (std::vector<std::string>& group : groups) {
        for (std::string& line : group) {
            layout::ReplacePlain(line, token, prompt->label + answer, replaced, context);
            line.swap(replaced);
        }
    }
}
