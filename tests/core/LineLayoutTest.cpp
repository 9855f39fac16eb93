/*
 * Checks the functions that replace a macro by its value and keep a comment box in shape, against
 * tables that give input and expected output byte for byte. The tests go from replacing within
 * running text, over cutting text into lines and laying a piece over a line, to breaking a long
 * value over several lines. Where a right margin counts, it is the last five characters of the
 * line, and many expected values follow from that number. The tests share only constants, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "macros/LineLayout.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

struct PaddedCase {
    const char* what;
    std::string text, name, value, expected;
};

// A longer value uses up the spaces directly behind the macro only when they cover the whole
// difference. "$DATE$" has 6 characters and the date 10, so four spaces are all taken, while of
// three none is and the line grows by 4. A shorter value is filled up with blanks: "App" for the 9
// characters of "$PROJECT$" adds 6.
TEST(ReplacePadded, KeepsTheColumnsBehindTheMacro) {
    const PaddedCase cases[] = {
        {"shorter value leaves blanks", "** $PROJECT$ **\n", "$PROJECT$", "App", "** App       **\n"},
        {"longer value uses up spaces", "** $DATE$    **\n", "$DATE$", "04/12/2002", "** 04/12/2002**\n"},
        {"too few spaces push the line", "** $DATE$**\n", "$DATE$", "04/12/2002", "** 04/12/2002**\n"},
        {"three spaces are too few", "** $DATE$   **\n", "$DATE$", "04/12/2002", "** 04/12/2002   **\n"},
        {"equal lengths", "[$FILENAME$]", "$FILENAME$", "Parser.cpp", "[Parser.cpp]"},
        {"empty value", "[$SELECTION$]\r\n", "$SELECTION$", "", "[           ]\r\n"},
        {"every occurrence, each by its own spaces", "$A$ $A$   |", "$A$", "xxxxx", "xxxxx xxxxx |"},
        {"tabs are not spaces", "$A$\t\t|", "$A$", "xxxxx", "xxxxx\t\t|"},
        {"line ends are not spaces", "$A$\r\n  ", "$A$", "xxxxx", "xxxxx\r\n  "},
        {"at the end of the text", "ab $A$", "$A$", "xxxxx", "ab xxxxx"},
        {"a value is not searched again", "$A$  end", "$A$", "<$A$>", "<$A$>end"},
        {"no occurrence", "plain text\n", "$A$", "x", "plain text\n"},
        {"empty name changes nothing", "abc", "", "x", "abc"},
    };
    for (const PaddedCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.expected, layout::ReplacePadded(c.text, c.name, c.value))) << c.what;
        // The overload that writes into the caller's string must replace its old content, not add
        // to it, so the string starts out filled.
        std::string out = "what the buffer held before";
        layout::ReplacePadded(c.text, c.name, c.value, out);
        EXPECT_TRUE(SameBytes(c.expected, out)) << c.what << ", into a used buffer";
    }
}

// Here a value takes as many spaces as it can get, but only from a run that reaches the margin. In
// "** $A$   **\n" the margin is two spaces, "**" and the line feed, which leaves one space to
// take: a value 4 characters longer uses that one and pushes the margin by 3. Spaces followed by
// other text, as before the "x", are left alone.
TEST(ReplaceUpToMargin, TakesUpTheSpacesBeforeTheMarginOnly) {
    const PaddedCase cases[] = {
        {"shorter value leaves blanks", "** $A$     **\n", "$A$", "x", "** x       **\n"},
        {"longer value uses up what it needs", "** $A$     **\n", "$A$", "xxxxx", "** xxxxx   **\n"},
        {"the margin's own spaces stay", "** $A$   **\n", "$A$", "xxxxxxx", "** xxxxxxx  **\n"},
        {"a value too long pushes the margin", "** $A$ **\n", "$A$", "xxxxxxx", "** xxxxxxx **\n"},
        {"every occurrence, each by its own spaces", "$A$ $A$      **\n", "$A$", "xxxxx",
         "xxxxx xxxxx    **\n"},
        {"spaces short of the margin stay", "** $A$ x   **\n", "$A$", "xxxxx", "** xxxxx x   **\n"},
        {"a line shorter than its margin", "$A$\n", "$A$", "xxxxx", "xxxxx\n"},
    };
    for (const PaddedCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.expected, layout::ReplaceUpToMargin(c.text, c.name, c.value))) << c.what;
    }
}

// There is one line more than there are line feeds, so a text that ends in one gives an empty last
// line, and an empty text gives one empty line. The line ends stay in the pieces, which is why
// joining them restores the text.
TEST(SplitLines, CutsAfterEveryLineFeedAndJoinsBack) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {""}},
        {"no line feed", {"no line feed"}},
        {"a\r\nb\n", {"a\r\n", "b\n", ""}},
        {"\nx", {"\n", "x"}},
        {"\n\n", {"\n", "\n", ""}},
        {"lone\rcarriage return", {"lone\rcarriage return"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = layout::SplitLines(c.first);
        EXPECT_TRUE(SameBytes(c.second, lines)) << Visible(c.first);
        std::string joined;
        for (const std::string& line : lines) joined += line;
        EXPECT_TRUE(SameBytes(c.first, joined));
    }
}

// Columns count from 0 and the line keeps its length, as the piece is written over what is there.
// In the ten-character line the margin begins at 5, so from column 2 there is room for three
// characters of "abcdefgh", and from column 5 for none.
TEST(OverlayAt, WritesThePieceButNeverTheRightMargin) {
    const struct {
        std::string line, piece;
        int column;
        std::string expected;
    } cases[] = {
        {"**               **\n", "abc", 3, "** abc           **\n"},
        {"0123456789", "abcdefgh", 2, "01abc56789"},  // cut where the last five begin
        {"0123456789", "abc", 5, "0123456789"},
        {"0123456789", "", 1, "0123456789"},
        {"abc", "x", 0, "abc"},  // shorter than its margin
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        layout::OverlayAt(line, c.piece, c.column);
        EXPECT_TRUE(SameBytes(c.expected, line)) << "piece " << Visible(c.piece) << " at " << c.column;
    }
}

// The call changes lines in place, and wrapped is the result it must return: true when the value
// was broken over continuation lines. separatorLength is how many characters each full piece loses
// at its end.
struct LinePassCase {
    const char* what;
    std::vector<std::string> lines;
    std::string name, value;
    int separatorLength;
    std::vector<std::string> expected;
    bool wrapped;
};

// The 20-character line has the wrap width 12 for $X$.
const std::string kBoxLine = "** $X$           **\n";

// The wrap width is the line's length less the macro's column and the margin: 20 - 3 - 5 = 12 for
// kBoxLine. Only a shorter value stays on one line; 12 characters give a full piece and an empty
// one, 30 give 12, 12 and 6. With a separator of 1, a piece of 12 loses its line feed and shows
// 11. The last two rows have no line feed on the line, hence 19 characters and a width of 11.
TEST(ReplaceInLines, LaysValuesIntoTheirLines) {
    const LinePassCase cases[] = {
        {"a value shorter than the width fits",
         {kBoxLine},
         "$X$",
         "ABCDEFGHIJK",
         0,
         {"** ABCDEFGHIJK   **\n"},
         false},
        {"30 characters make three lines",
         {kBoxLine},
         "$X$",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
         0,
         {"** ABCDEFGHIJKL  **\n", "** MNOPQRSTUVWX  **\n", "** YZ0123        **\n"},
         true},
        {"36 characters end with a blank continuation line",
         {kBoxLine},
         "$X$",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
         0,
         {"** ABCDEFGHIJKL  **\n", "** MNOPQRSTUVWX  **\n", "** YZ0123456789  **\n", "**               **\n"},
         true},
        {"a value as long as the width is cut",
         {kBoxLine},
         "$X$",
         "ABCDEFGHIJKL",
         0,
         {"** ABCDEFGHIJKL  **\n", "**               **\n"},
         true},
        {"a separator drops each piece's last character",
         {kBoxLine},
         "$X$",
         "ABCDEFGHIJK\nLMNOPQRSTUV\n",
         1,
         {"** ABCDEFGHIJK   **\n", "** LMNOPQRSTUV   **\n", "**               **\n"},
         true},
        {"continuation lines keep three characters and the margin of the line as it stands",
         {"<*>  $X$ tail    |#|\r\n"},
         "$X$",
         "ABCDEFGHIJKLMNOPQRST",
         0,
         {"<*>  ABCDEFGHIJKL tail    |#|\r\n", "<*>  MNOPQRST             |#|\r\n"},
         true},
        {"lines around and after are kept, each match is laid in",
         {"/*\n", kBoxLine, "**\n", kBoxLine, ""},
         "$X$",
         "ABCDEFGHIJKLMNOP",
         0,
         {"/*\n", "** ABCDEFGHIJKL  **\n", "** MNOP          **\n", "**\n", "** ABCDEFGHIJKL  **\n",
          "** MNOP          **\n", ""},
         true},
        {"no match", {"a\n", "b"}, "$X$", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 0, {"a\n", "b"}, false},
        // The first continuation line keeps "***" and gets "/////00////" at
        // column 3, so it holds "*////" at column 2: it is laid into again
        // before the line pass goes on, and so is each line that gives.
        {"continuation lines are looked at as lines of the list",
         {"****//////abcdef/AN"},
         "*////",
         "////////////////00//////////00",
         0,
         {"***/////////////abcdef/AN\r\n", "**////////////////00/00////      ef/AN\r\n",
          "*////////////////00//////////00//////00                   ef/AN\r\n",
          "**////////////////00//00         ef/AN\r\n",
          "*////////////////00//////////00//////00                   ef/AN"},
         true},
        // A last line without a line end would run on into its continuation
        // lines: they go below it with the text's line end (CR LF when it has
        // none, as above), and the last of them ends the text as the line did.
        {"a last line without a line end gets the text's line end below it",
         {"/*\n", "** $X$           **"},
         "$X$",
         "ABCDEFGHIJKLMNOP",
         0,
         {"/*\n", "** ABCDEFGHIJK   **\n", "** LMNOP         **"},
         true},
        {"the same in a CR LF text",
         {"/*\r\n", "** $X$           **"},
         "$X$",
         "ABCDEFGHIJKLMNOP",
         0,
         {"/*\r\n", "** ABCDEFGHIJK   **\r\n", "** LMNOP         **"},
         true},
    };
    for (const LinePassCase& c : cases) {
        std::vector<std::string> lines = c.lines;
        const bool wrapped = layout::ReplaceInLines(c.name, lines, c.value, c.separatorLength);
        EXPECT_TRUE(SameBytes(c.expected, lines)) << c.what;
        EXPECT_EQ(c.wrapped, wrapped) << c.what;
    }
}

// Without these bounds the pass divides by zero or never ends.
TEST(ReplaceInLines, EndsWhereNoPieceCouldBeCut) {
    // The first two rows have no room for a piece: "** $X$\r\n" has 8 - 3 - 5 = 0 and "  $X$" has
    // 5 - 2 - 5 = -2, so the value goes in whole and nothing counts as wrapped. With width 1 and
    // separator 1 each piece loses its only character, yet "ab" is still used up one character at
    // a time: two empty pieces and the closing empty one.
    const LinePassCase cases[] = {
        {"wrap width 0: the line grows",
         {"** $X$\r\n"},
         "$X$",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
         0,
         {"** ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\n"},
         false},
        {"negative wrap width, last line without line end",
         {"a\n", "  $X$"},
         "$X$",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
         0,
         {"a\n", "  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
         false},
        {"a continuation line that holds the name again is not searched in the same run",
         {kBoxLine},
         "$X$",
         "0123456789AB$X$CDEFGHIJKLMNOPQ",
         0,
         {"** 0123456789AB  **\n", "** $X$CDEFGHIJK  **\n", "** LMNOPQ        **\n"},
         true},
        {"a width of 1 with a separator gives empty pieces, finitely many",
         {"** $X$  \n"},
         "$X$",
         "ab",
         1,
         {"**      \n", "**      \n", "**      \n"},
         true},
        {"an empty name matches nothing",
         {kBoxLine},
         "",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
         0,
         {kBoxLine},
         false},
    };
    for (const LinePassCase& c : cases) {
        std::vector<std::string> lines = c.lines;
        // Run under a limit of 20 seconds, named after the row, because a broken bound would show
        // as a pass that never ends.
        const bool wrapped = coretest::FinishWithin(std::chrono::seconds(20), c.what, [&] {
            return layout::ReplaceInLines(c.name, lines, c.value, c.separatorLength);
        });
        EXPECT_TRUE(SameBytes(c.expected, lines)) << c.what;
        EXPECT_EQ(c.wrapped, wrapped) << c.what;
    }
}

}  // namespace
