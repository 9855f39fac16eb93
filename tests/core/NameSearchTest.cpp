/*
 * Checks which names of a list CNameSearch finds in a text, with half-open byte ranges and the
 * name's index as id. Longest and All gather the callbacks' matches in the order they come, and
 * each test compares that list with one counted by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "macros/CNameSearch.h"

namespace {

// begin, end, id, and "overlapped" for the longest matches.
struct Found {
    std::size_t begin, end;
    int id;
    // Longest copies it from the callback; All leaves it false, since ForEachOccurrence passes no
    // such flag.
    bool overlapped;
    friend void PrintTo(const Found& f, std::ostream* os) {
        *os << "[" << f.begin << ", " << f.end << ") id " << f.id << (f.overlapped ? " overlapped" : "");
    }
    bool operator==(const Found& o) const {
        return begin == o.begin && end == o.end && id == o.id && overlapped == o.overlapped;
    }
};

std::vector<Found> Longest(const CNameSearch& search, std::string_view text) {
    std::vector<Found> found;
    search.ForEachLongestMatch(text, [&](const CNameSearch::Match& m, bool overlapped) {
        found.push_back({m.begin, m.end, m.id, overlapped});
        return true;
    });
    return found;
}

std::vector<Found> All(const CNameSearch& search, std::string_view text) {
    std::vector<Found> found;
    search.ForEachOccurrence(text, [&](const CNameSearch::Match& m) {
        found.push_back({m.begin, m.end, m.id, false});
        return true;
    });
    return found;
}

TEST(NameSearch, FindsEveryNameInOneScan) {
    // The empty name matches nothing but keeps its index, so "x y" has id 4; the repeated "$A$" is
    // reported as 0, not 5. "$AB$" counts as overlapped because "B$" lies inside it.
    const CNameSearch search({"$A$", "$AB$", "B$", "", "x y", "$A$"});
    EXPECT_EQ((std::vector<Found>{{3, 6, 0, false}, {7, 11, 1, true}, {12, 15, 4, false}}),
              Longest(search, "** $A$ $AB$ x y **"));
    // "B$" ends where "$AB$" does: both are there, the longest first.
    EXPECT_EQ((std::vector<Found>{{3, 7, 1, false}, {5, 7, 2, false}}), All(search, "** $AB$"));
    // "$A$A$": the second "$A$" begins on the first one's "$".
    EXPECT_EQ((std::vector<Found>{{0, 3, 0, false}, {2, 5, 0, true}}), Longest(search, "$A$A$"));
    EXPECT_TRUE(Longest(search, "no names here, $ nor $A").empty());
    EXPECT_TRUE(CNameSearch({"", ""}).IsEmpty());
    EXPECT_TRUE(Longest(CNameSearch(), "$A$").empty());
}

TEST(NameSearch, NamesWithDifferentFirstBytes) {
    const CNameSearch search({"**", "$X$", "ab"});
    EXPECT_EQ((std::vector<Found>{{0, 2, 0, false}, {1, 3, 0, true}, {4, 7, 1, false}, {8, 10, 2, false}}),
              Longest(search, "*** $X$ ab"));
}

// A list too large for the table steps through failure links: the same matches.
TEST(NameSearch, LargeListsFindTheSame) {
    std::vector<std::string> names;
    for (int i = 0; i < 100000; ++i) names.push_back("$NAME" + std::to_string(i) + "$");
    // Gets id 100000, right after the loop's names, whose ids equal their numbers.
    names.push_back("$NAME1$2$");
    // The views point into names, so they are made after its last push_back, which could move the
    // strings.
    const std::vector<std::string_view> views(names.begin(), names.end());
    const CNameSearch search(views);
    EXPECT_EQ((std::vector<Found>{{0, 7, 1, false}, {8, 16, 12, false}, {16, 27, 29999, false}}),
              Longest(search, "$NAME1$ $NAME12$$NAME29999$"));
    // Both matches begin at 0 but end at 7 and 9, so the longer one doesn't replace the shorter.
    EXPECT_EQ((std::vector<Found>{{0, 7, 1, false}, {0, 9, 100000, true}}), Longest(search, "$NAME1$2$"));
}

}  // namespace
