// The outline of a template rules out, at once, texts that cannot hold its
// comment: too few bytes or lines for its lines without macros, or a first
// line that no line of the template's start begins. It never rules out a
// comment that stands, however its lines were edited within what the
// recogniser allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comments/CTemplateOutline.h"

using recognition::CTemplateOutline;

namespace {

const char kBox[] =
    "/*******************************\n"
    "** File    : $FILENAME$       **\n"
    "** Purpose : $ASKTOUSERWhat$  **\n"
    "*******************************/\n";

struct OutlineCase {
    const char* what;
    std::string templateText;
    std::string text;
    std::size_t start;
    bool mayHold;
    std::vector<std::string> userNames = {};
};

TEST(TemplateOutline, RulesOutOnlyTextsThatCannotHoldTheComment) {
    const std::string box = kBox;
    const std::string written =
        "/*******************************\n"
        "** File    : a.c              **\n"
        "** Purpose : Reads.           **\n"
        "*******************************/\n";
    const std::vector<OutlineCase> cases = {
        {"the comment itself", box, written, 0, true},
        {"the comment after other lines", box, "int x;\n" + written, 7, true},
        {"CR LF line ends and stripped blanks", box,
         "/*******************************\r\n** File    : a.c\r\n** Purpose : x\r\n"
         "*******************************/\r\n",
         0, true},
        {"the last border without its line end", box, written.substr(0, written.size() - 1), 0, true},
        {"a selection of one short line", box, "int Parse()", 0, false},
        {"fewer bytes than the borders", box, "/*******************************\n**\n**\n", 0, false},
        {"one line fewer than the borders need", box, "/*******************************\n", 0, false},
        {"a first line that no template line begins", box, "int x;\n" + written, 0, false},
        {"a start past the text's end", box, written, written.size() + 1, false},
        // A blank line at the start, and a line that asks a prompt, may be missing.
        {"the leading blank line missing", "\n" + box, written, 0, true},
        {"the prompt line at the top missing", "** $ASKTOUSERWhat$\n// End\n", "// End\n", 0, true},
        {"what stands in front of the first macro", "// Name: $FILENAME$\n", "// Name: x.c\n", 0, true},
        {"a CR in front of a prompt left empty", "\r$ASKTOUSER$\n", "\r\n", 0, true},
        {"something else in front of the first macro", "// Name: $FILENAME$\n", "// Title: x.c\n", 0, false},
        // A user macro need not be written between "$" signs.
        {"a user macro without dollars", "AUTHOR wrote this\n", "Ann wrote this\n", 0, true, {"AUTHOR"}},
        {"the same line without that user macro", "AUTHOR wrote this\n", "Ann wrote this\n", 0, false},
        {"a template of blank lines", "\n  \n", "", 0, false},
    };
    for (const OutlineCase& c : cases) {
        const CTemplateOutline outline(c.templateText, c.userNames, c.text.size());
        EXPECT_EQ(outline.MayHold(c.text, c.start), c.mayHold) << c.what;
        // Read whole, it tells the same.
        const CTemplateOutline whole(c.templateText, c.userNames, c.templateText.size());
        EXPECT_EQ(whole.MayHold(c.text, c.start), c.mayHold) << c.what;
    }
}

}  // namespace
