/*
 * Gathers in one walk over the names what the macro pass asks about them, and links equal names
 * into a chain, because the search keeps a repeated name under its first index alone.
 */
#include "macros/CMacroNames.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool IsDollarDelimited(std::string_view name) {
    return name.size() >= 2 && name.front() == '$' && name.back() == '$' &&
           name.substr(1, name.size() - 2).find_first_of("$\n") == std::string_view::npos;
}

}  // namespace

CMacroNames::CMacroNames(const std::vector<std::string_view>& names)
    : m_search(names), m_nextSameName(names.size(), -1) {
    std::unordered_map<std::string_view, int> last;
    last.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        if (name.empty()) continue;
        m_longestName = std::max(m_longestName, name.size());
        if (!IsDollarDelimited(name)) m_dollarDelimited = false;
        if (name.find('\n') != std::string_view::npos) m_lineFeedInName = true;
        // The map holds the latest index of each name: for "a", "b", "a", "a" the links become 2,
        // -1, 3, -1.
        const auto found = last.emplace(name, static_cast<int>(i));
        if (!found.second) {
            m_nextSameName[static_cast<std::size_t>(found.first->second)] = static_cast<int>(i);
            found.first->second = static_cast<int>(i);
        }
    }
}
