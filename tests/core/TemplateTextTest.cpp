// A template's settings lines: what they set, what is taken out of the
// comment, and each fault told with its line.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "templates/CTemplateFault.h"
#include "templates/CTemplateFile.h"
#include "templates/CTemplateText.h"
#include "macros/CMacroExpander.h"

using coretest::SameBytes;

namespace {

// Joins the faults as "line: message" lines in the order Faults() gives them, so one string
// comparison checks number, order, line and wording together. A body without faults gives the
// empty string.
std::string FaultsOf(const std::string& body) {
    const CTemplateText read(body);
    std::string told;
    for (const CTemplateText::Fault& fault : read.Faults())
        told += std::to_string(fault.line) + ": " + fault.message + "\n";
    return told;
}

}  // namespace

TEST(TemplateText, SettingsLinesSetTheirSettingsAndAreNoLinesOfTheComment) {
    const std::string plainBody = "// $ASKTOUSERWhat$\r\n";
    // A body without a settings line comes back byte for byte, CR LF included, and its settings
    // equal default-constructed ones.
    const CTemplateText plain(plainBody);
    EXPECT_TRUE(SameBytes("// $ASKTOUSERWhat$\r\n", plain.Text()));
    EXPECT_TRUE(plain.Settings() == TemplateSettings());

    const std::string body =
        "/**\r\n"
        "  $SETTINGS date=\"%b %d, %Y\"  ends=padded$  \r\n"
        " * $ASKTOUSERWhat$\r\n"
        " */$SETTINGS";
    const CTemplateText read(body);
    EXPECT_TRUE(SameBytes("/**\r\n * $ASKTOUSERWhat$\r\n */$SETTINGS", read.Text()));
    EXPECT_EQ("%b %d, %Y", read.Settings().dateFormat);
    EXPECT_FALSE(read.Settings().openEndsAsIs);
    // Where the last line does not begin with it, it is the comment's text, as it always was.
    EXPECT_TRUE(SameBytes("", FaultsOf(body)));

    // A settings line that ends the text without a line end is still recognised. Only that line
    // goes: the "\n" that closes the line before it stays.
    const std::string lastBody = "x\n$SETTINGS date=%Y$";
    const CTemplateText last(lastBody);
    EXPECT_TRUE(last.Faults().empty());
    EXPECT_TRUE(SameBytes("x\n", last.Text()));
}

TEST(TemplateText, EachMalformedSettingIsToldWithItsLine) {
    const struct {
        const char* body;
        const char* faults;
    } cases[] = {
        {"x\n$SETTINGS dat=%Y$\n", "2: unknown setting 'dat': the settings are date and ends\n"},
        {"$SETTINGS date=%Y-%q$\n",
         "1: the date format '%Y-%q' has %q, which is none of %d, %m, %Y, %y, %b and %%\n"},
        {"$SETTINGS date=$\n", "1: date= needs a format, such as %Y-%m-%d\n"},
        {"$SETTINGS ends=cut$\n", "1: ends=cut: expected as-is or padded\n"},
        {"$SETTINGS date=\"%d$%m\"$\n", "1: the date format '%d$%m' holds a $, which would start a macro\n"},
        {"$SETTINGS date=\"%d %b$\n", "1: the value of date has no closing \"\n"},
        {"$SETTINGS date=%Y date=%y$\n", "1: the setting date is given twice\n"},
        {"$SETTINGS date=%Y\n",
         "1: a settings line reads $SETTINGS NAME=VALUE ...$, with the \"$\" that ends it\n"},
        {"$SETTINGS date$\n",
         "1: a settings line reads $SETTINGS NAME=VALUE ...$ (no NAME=VALUE at 'date$')\n"},
        {"$SETTINGSdate=%Y$\n", "1: a settings line reads $SETTINGS NAME=VALUE ...$\n"},
        {"$SETTINGS date=%Y$ // x\n", "1: a settings line holds nothing after the \"$\" that ends it\n"},
        {"// $SETTINGS date=%Y$\n$SETTINGS date=%Y$ x\n",
         "2: a settings line holds nothing after the \"$\" that ends it\n"},
    };
    // The whole told text is compared, so a second fault reported for the same body fails its row
    // too.
    for (const auto& c : cases) EXPECT_TRUE(SameBytes(c.faults, FaultsOf(c.body))) << c.body;
}

TEST(TemplateText, TheStoreTellsEachFaultWithTheFileLineAndTheTemplate) {
    CTemplateFile store;
    store.LoadText(
        "notes\n"
        "[FILE COMMENT]// $FILENAME$\n"
        "// $DATE$\n"
        "$SETTINGS date=%Y-%q$\n"
        "[~FILE COMMENT]\n"
        "[ANOTHER_TEMPL_Doxygen]$SETTINGS date=%Y-%m-%d$\n"
        "/**\n"
        "$SETTINGS wrap=sometimes$\n"
        " */\n"
        "[~ANOTHER_TEMPL_Doxygen]\n");
    std::string told;
    for (const CTemplateFile::Fault& fault : store.Faults())
        told += CTemplateFile::Told(fault, "CommTemp.txt") + "\n";
    EXPECT_TRUE(SameBytes(
        "CommTemp.txt, line 4, in the file comment: the date format '%Y-%q' has %q, which is none "
        "of %d, %m, %Y, %y, %b and %%.\n"
        "CommTemp.txt, line 8, in the template 'Doxygen': unknown setting 'wrap': the settings are date "
        "and ends.\n",
        told));
    // Faults are looked up by the whole opening tag, brackets included. A tag that does not occur
    // in the loaded text gives an empty result.
    EXPECT_EQ(1u, store.FaultsOf("[ANOTHER_TEMPL_Doxygen]").size());
    EXPECT_TRUE(store.FaultsOf("[FUNCTION COMMENT]").empty());
}

TEST(TemplateText, TheEngineExpandsNoTemplateWithFaults) {
    // One expander serves the whole test, so the last check runs after two refused templates as
    // well as one that was expanded.
    CMacroExpander expander;
    EXPECT_THROW(expander.Expand("$SETTINGS date=%q$\n// $ASKTOUSERWhat$\n", PromptMode::InLines),
                 CTemplateFault);
    // The fault is found although the settings line stands second, behind a valid argument line.
    EXPECT_THROW(expander.ExpandFunctionComment("// $FUNCTIONARGUMENT$\n$SETTINGS x=1$\n", "int f(int a);"),
                 CTemplateFault);
    // The settings of a template hold for it alone.
    expander.Expand("$SETTINGS date=%Y$\n$DATE$\n", PromptMode::InLines);
    // The expansion just before set date=%Y, yet the expander's own settings still compare equal
    // to the defaults.
    EXPECT_TRUE(expander.GetTemplateSettings() == TemplateSettings());
}
