#include "macros/CStandInPrompts.h"

#include <utility>

#include "macros/LineLayout.h"

const CStandInPrompts& CStandInPrompts::None() {
    static const CStandInPrompts none;
    return none;
}

// The pointer leads into the map's own entry: adding other tokens leaves it valid, adding the same
// token overwrites what it shows.
const CStandInPrompts::StandIn* CStandInPrompts::Find(std::string_view token) const {
    if (m_standIns.empty()) return nullptr;
    const auto found = m_standIns.find(token);
    return found == m_standIns.end() ? nullptr : &found->second;
}

std::string CStandInPrompts::PromptTextOf(std::string_view token, std::string written) const {
    const StandIn* standIn = Find(token);
    return standIn != nullptr ? standIn->promptText : std::move(written);
}

// Counted in bytes, not display columns: the label "Name: " gives 6.
std::size_t CStandInPrompts::LabelLength(std::string_view token) const {
    const StandIn* standIn = Find(token);
    return standIn != nullptr ? standIn->label.size() : 0;
}

std::string CStandInPrompts::PlainText(std::string_view token, const std::string& answer) const {
    const StandIn* standIn = Find(token);
    return standIn != nullptr ? standIn->label + answer : answer;
}

void CStandInPrompts::LayIntoLineGroups(const std::string& token, const std::string& answer,
                                        std::vector<std::vector<std::string>>& groups,
                                        const layout::Context& context) const {
    const StandIn* standIn = Find(token);
    if (standIn == nullptr) return layout::LayIntoLineGroups(token, answer, groups, context);
    if (standIn->bordered)
        return layout::LayLabelledIntoLineGroups(token, standIn->label, answer, groups, context);
    std::string replaced;
    for (std::vector<std::string>& group : groups) {
        for (std::string& line : group) {
            // The result goes to a separate string, so a line that exceeds the size limit throws
            // before it is changed; lines done earlier stay replaced. A line feed in the answer
            // stays inside its line's string, and the group gains no entries.
            layout::ReplacePlain(line, token, standIn->label + answer, replaced, context);
            line.swap(replaced);
        }
    }
}
