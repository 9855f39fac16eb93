/*
 * Checks how a prompt's text, its question label and its "$ASKTOUSER" token turn into each other,
 * and which prompt texts a scan finds in a larger text. Tables of cases drive the label and scan
 * tests, and the label and token forms are compared byte for byte, so line ends inside a prompt
 * text count as well. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "macros/PromptSyntax.h"

using coretest::SameBytes;

namespace {

TEST(PromptSyntax, ALabelIsThePromptTextAndReadsBackToIt) {
    const struct {
        std::string promptText, label;
    } cases[] = {
        {"Purpose", "Purpose :"},
        {"", " :"},
        {"bStrict = false_ARGUMENT", "bStrict = false_ARGUMENT :"},
        {"Note :", "Note : :"},  // only the suffix that the label added goes
        {"Note\r\n** more", "Note\r\n** more :"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameBytes(c.label, prompts::LabelFor(c.promptText)));
        EXPECT_TRUE(SameBytes(c.promptText, prompts::PromptTextOf(c.label)));
    }
}

TEST(PromptSyntax, ATextWithoutTheSuffixIsTakenAsItIs) {
    // "Purpose:" lacks the blank before the colon and "Purpose :x" has the suffix in the middle,
    // so neither may lose a character.
    for (const std::string text : {"Purpose", "", ":", "Purpose:", "Purpose :x", " ; "}) {
        EXPECT_TRUE(SameBytes(text, prompts::PromptTextOf(text)));
    }
}

TEST(PromptSyntax, ATokenIsAskToUserThePromptTextAndADollar) {
    EXPECT_TRUE(SameBytes("$ASKTOUSERPurpose$", prompts::TokenFor("Purpose")));
    EXPECT_TRUE(SameBytes("$ASKTOUSER$", prompts::TokenFor("")));
    // The 10 counts the leading "$" and the nine letters, not the closing "$".
    EXPECT_EQ(10, prompts::kAskToUserLength);
}

TEST(PromptSyntax, PromptTextsInATextAreEveryOneThatADollarCloses) {
    const struct {
        std::string text;
        std::vector<std::string> prompts;
    } cases[] = {
        {"no prompt", {}},
        {"<$ASKTOUSERA$|$ASKTOUSERbStrict = false_ARGUMENT$>", {"A", "bStrict = false_ARGUMENT"}},
        {"$ASKTOUSER$", {""}},
        {"$ASKTOUSERA$ASKTOUSERB$", {"A", "B"}},  // the second starts on the first's "$"
        {"$ASKTOUSERA\nB$", {"A\nB"}},
        {"$ASKTOUSERnever closed", {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> found = prompts::PromptTextsIn(c.text);
        // The views are copied into strings because the expected list holds std::string.
        EXPECT_EQ(c.prompts, std::vector<std::string>(found.begin(), found.end())) << c.text;
    }
}

}  // namespace
