#pragma once
// The names of the built-in and user macros, searched together, with what the
// macro pass needs to know about them. Built from the names alone, so that
// the engine keeps one from one expansion to the next until the user macros
// change.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "macros/CNameSearch.h"

class CMacroNames {
public:
    CMacroNames() = default;
    explicit CMacroNames(const std::vector<std::string_view>& names);

    const CNameSearch& GetSearch() const { return m_search; }
    // The next macro after index that has the same name; -1 for none.
    int GetNextSameName(int index) const { return m_nextSameName[static_cast<std::size_t>(index)]; }
    // Every name is "$", bytes other than "$" and line feed, "$".
    bool AreDollarDelimited() const { return m_dollarDelimited; }
    bool AnyHoldsLineFeed() const { return m_lineFeedInName; }
    std::size_t GetLongestName() const { return m_longestName; }

private:
    CNameSearch m_search;
    std::vector<int> m_nextSameName;
    bool m_dollarDelimited = true;
    bool m_lineFeedInName = false;
    std::size_t m_longestName = 0;
};
