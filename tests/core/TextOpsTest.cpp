/*
 * Checks the string functions of text:: at their edges: empty text, positions outside the text,
 * lone CRs and NUL bytes. Nearly every test walks a table of inputs and expected results and uses
 * EXPECT, so one failing row does not hide those after it. Results are compared as bytes, and
 * failure messages mostly show the input through Visible, so that line ends can be told apart. The
 * tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "text/TextOps.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

// The expected index counts from the beginning of the text, not from start: "bc" sought in
// "abcabc" from 2 is found at 4. -1 means no match.
struct FindCase {
    const char* text;
    const char* sub;
    int start;
    int expected;
};

TEST(TextOps, FindGivesFirstOccurrenceAtOrAfterStart) {
    // An empty sub matches at start itself as long as start is not beyond the end: in "abc", 3
    // gives 3 and 4 gives -1.
    const FindCase cases[] = {
        {"abcabc", "bc", 0, 1},
        {"abcabc", "bc", 1, 1},
        {"abcabc", "bc", 2, 4},
        {"abcabc", "bc", 5, -1},
        {"abcabc", "BC", 0, -1},  // case-sensitive
        {"abc", "c", 3, -1},
        {"abc", "c", 4, -1},  // start beyond the end
        {"abc", "", 3, 3},
        {"abc", "", 4, -1},
        {"abc", "a", -2, 0},  // a negative start counts from
                              // 0
        {"", "a", 0, -1},
        {"aaa", "aa", 1, 1},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(c.expected, text::Find(c.text, c.sub, c.start))
            << "Find(" << Visible(c.text) << ", " << Visible(c.sub) << ", " << c.start << ")";
    }
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

// The search goes on behind the replaced piece. In "aaa" the first two letters become "b" and the
// one left over is too short for a match, which gives "ba".
TEST(TextOps, ReplaceAllReplacesNonOverlappingFromTheLeft) {
    const ReplaceCase cases[] = {
        {"a$X$b$X$", "$X$", "1", "a1b1"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"$X$", "$X$", "$X$$X$", "$X$$X$"},  // the value is not searched again
        {"abc", "", "x", "abc"},             // an empty old changes nothing
        {"abc", "d", "x", "abc"},
        {"", "a", "x", ""},
        {"l1\r\nl2\r\n", "\r\n", "\n", "l1\nl2\n"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.expected, text::ReplaceAll(c.text, c.from, c.to)))
            << "ReplaceAll(" << Visible(c.text) << ", " << Visible(c.from) << ", " << Visible(c.to) << ")";
        // The overload with an output buffer must replace what the buffer held, not append to it,
        // so the buffer starts out filled.
        std::string out = "what the buffer held before";
        text::ReplaceAll(c.text, c.from, c.to, out);
        EXPECT_TRUE(SameBytes(c.expected, out)) << "into a used buffer: " << Visible(c.text);
    }
}

struct MidCase {
    const char* text;
    int first;
    int count;
    const char* expected;
};

// A negative first is taken as 0 with the count unchanged, so -3 and 2 give "ab". A count that
// runs past the end is cut there, and a negative count or a first at or beyond the end gives "".
TEST(TextOps, MidClampsFirstAndCount) {
    const MidCase cases[] = {
        {"abcdef", 1, 3, "bcd"}, {"abcdef", 4, 10, "ef"}, {"abcdef", 6, 1, ""}, {"abcdef", 9, 1, ""},
        {"abcdef", -3, 2, "ab"}, {"abcdef", 2, -1, ""},   {"abcdef", 0, 0, ""},
    };
    for (const MidCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.expected, text::Mid(c.text, c.first, c.count)))
            << "Mid(" << Visible(c.text) << ", " << c.first << ", " << c.count << ")";
    }
}

TEST(TextOps, TrimRemovesTheSixBlanksAtBothEndsOnly) {
    // The row with NUL gives its length of 2, because a string built from the bare literal would
    // end at the NUL and be empty.
    const std::pair<std::string, std::string> cases[] = {
        {" \t\r\n\v\fa b\f\v\n\r\t ", "a b"},           {"a \r\n b", "a \r\n b"}, {" \r\n ", ""}, {"", ""},
        {std::string("\0a", 2), std::string("\0a", 2)},  // NUL is not a blank
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameBytes(c.second, text::Trim(c.first))) << "Trim(" << Visible(c.first) << ")";
    }
    EXPECT_TRUE(text::IsBlank('\v'));
    EXPECT_FALSE(text::IsBlank('\0'));
    // 0xA0 is the no-break space in Latin-1. It is negative where char is signed, and must not
    // pass for a blank.
    EXPECT_FALSE(text::IsBlank('\xA0'));
}

TEST(TextOps, FirstLineOfEndsAtTheFirstCrOrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"one\r\ntwo", "one"}, {"one\ntwo\r", "one"},    {"one\rtwo\n", "one"},
        {"\r\n", ""},          {"one line", "one line"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameBytes(c.second, text::FirstLineOf(c.first)))
            << "FirstLineOf(" << Visible(c.first) << ")";
    }
}

// CR LF and a lone LF are line ends; a CR without LF is ordinary text and stays, so "lone\rcr\n"
// becomes "lone\rcr#".
TEST(TextOps, ConvertLineEndsMakesEveryLineEndTheSame) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\nc", "a#b#c"}, {"\n\r\n", "##"}, {"lone\rcr\n", "lone\rcr#"}, {"", ""}, {"\r", "\r"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameBytes(c.second, text::ConvertLineEnds(c.first, "#"))) << Visible(c.first);
        // Going through "\n" first must give the same text as converting straight to CR LF, so a
        // text may be normalised on the way without changing the result.
        EXPECT_TRUE(SameBytes(text::ConvertLineEnds(c.first, "\r\n"),
                              text::ConvertLineEnds(text::ConvertLineEnds(c.first, "\n"), "\r\n")));
    }
}

}  // namespace

// A line end belongs to the line it closes, so "a\n" is one line with no empty line after it, and
// an empty text has no lines. A lone CR does not split.
TEST(TextOps, LinesOfKeepTheirLineEndsAndGiveTheTextBack) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}}, {"a", {"a"}}, {"a\n", {"a\n"}}, {"a\r\n\nb", {"a\r\n", "\n", "b"}}, {"\r", {"\r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.lines, text::LinesOf(c.text)) << c.text;
}
