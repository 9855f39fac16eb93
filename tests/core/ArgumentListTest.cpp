/*
 * Checks how a C or C++ declaration is split into its arguments and how those arguments are
 * written into a comment template. The first tests feed declarations to the arglist functions and
 * compare the result with hand-written lists. The later ones pass a template and a declaration to
 * CMacroExpander: ExpandFunctionArguments leaves a prompt token beside each argument, while
 * ExpandFunctionComment also asks the prompts and lays out the answers. A CScriptedPrompt supplies
 * those answers, and the labels it was asked are compared as well as the text. The small builders
 * for box lines, entries and names carry the column arithmetic that the expected texts rest on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CScriptedPrompt.h"
#include "TestSupport.h"
#include "macros/ArgumentList.h"
#include "macros/CMacroExpander.h"
#include "tests/support/RealDeclarations.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

// One declaration and the arguments expected from it, in declaration order. An empty vector stands
// both for an empty list and for a text in which no list is found; HasParameterList is what tells
// the two apart.
struct ParseCase {
    std::string declaration;
    std::vector<std::string> arguments;
};

// The first word goes and the rest of the parameter stays, so "const char* pszText" gives "char*
// pszText" and "unsigned long  n" gives "long n", with its two blanks made one. A parameter of a
// single word has nothing left and is dropped: "(void)" and "(int)" give no argument, and "(int a,
// b)" gives "a" alone. A list that is not closed gives nothing, even where a complete parameter
// was already read.
TEST(ParseArguments, DropsTheFirstWordOfEachParameter) {
    const ParseCase cases[] = {
        {"int Parse(const char* pszText, int nLength, bool bStrict = false)",
         {"char* pszText", "nLength", "bStrict = false"}},
        {"int f(int a,int b)", {"a", "b"}},
        {"int f(int a, int b)", {"a", "b"}},
        {"int f(int a,  int b)", {"a", "b"}},
        {"int f(int a , int b)", {"a", "b"}},
        {"int f( int a)", {"a"}},
        {"int f(int\ta)", {"a"}},
        {"int f(int a, b)", {"a"}},
        {"void Reset()", {}},
        {"void Reset(void)", {}},
        {"int Count(int)", {}},
        {"", {}},
        {"no parenthesis", {}},
        {"int f(int a", {}},
        {"int f((int a)", {}},
        {"  \r\n int f(int a) const;\r\n", {"a"}},
        {"void g(unsigned long  n, int b)", {"long n", "b"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.arguments, arglist::ParseArguments(c.declaration))) << Visible(c.declaration);
    }
}

// A comma splits parameters when it stands outside all brackets, so "n = g(1, 2)" and "b = {1, 2}"
// stay whole. A template's argument list belongs to the word before it: in "std::map<int, int> m"
// the dropped first word reaches up to the ">", blank included, and "m" is left. The ">>" in "1 >>
// 2" closes nothing, because no "<" was opened. Line breaks and tabs outside literals shrink to
// one blank, which turns "b   =\t2" into "b = 2".
TEST(ParseArguments, KeepsBracketsAndLineBreaksTogether) {
    const ParseCase cases[] = {
        {"f(int (*pfn)(int), int n)", {"(*pfn)(int)", "n"}},
        {"f(std::map<int, int> m)", {"m"}},
        {"BOOL Open(LPCTSTR lpszPath,\r\n          UINT nFlags)", {"lpszPath", "nFlags"}},
        {"BOOL Open(LPCTSTR lpszPath,\n          UINT nFlags)", {"lpszPath", "nFlags"}},
        {"void g(const std::vector<std::pair<int,int>>& v, int b)",
         {"std::vector<std::pair<int,int>>& v", "b"}},
        {"f(std::function<void (int, int)> cb, int n)", {"cb", "n"}},
        {"f(int n = g(1, 2), int m)", {"n = g(1, 2)", "m"}},
        {"f(Matrix<3, 3> m, int (&arr)[4])", {"m", "(&arr)[4]"}},
        {"f(int a[2], int b = {1, 2})", {"a[2]", "b = {1, 2}"}},
        {"f(int a = 1 >> 2, int b)", {"a = 1 >> 2", "b"}},
        // A "<" that never closes is a comparison, not a template's bracket.
        {"f(bool b = x < y, int n)", {"b = x < y", "n"}},
        {"f(int a,\r\n\r\n\t  int\r\n   b   =\t2)", {"a", "b = 2"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.arguments, arglist::ParseArguments(c.declaration))) << Visible(c.declaration);
    }
}

TEST(ParseArguments, ReadsCommentsQuotesAndBrokenBrackets) {
    const ParseCase cases[] = {
        // A "<" that never closes hides no comma, in its own parameter only.
        {"f(std::map<int, int m, int n)", {"m", "n"}},
        {"f(int a = 1 /* one, or (two) */, int b)", {"a = 1", "b"}},
        {"f(int a // the count, (or none)\n)", {"a"}},
        {"f(int a /* never closed)", {}},
        {"f(const char* s = \"abc, int b)", {}},
        {"f(char c = ')', int (&arr)[2])", {"c = ')'", "(&arr)[2]"}},
        // A backslash before the line end goes on with the literal.
        {"f(const char* s = \"a\\\r\n), b\", int n)", {"char* s = \"a\\  ), b\"", "n"}},
        {"f(int a[, int b)", {"a[", "b"}},
        {"(((((]]]]]", {}},
        {"void f(((((]]]]])))))", {}},
        {"#define MAX(a, b) ((a) > (b) ? (a) : (b))", {}},
        {"  # pragma once\nint f(int a)", {"a"}},
        {"int f(int a) const\n{\n    return g(a, b);\n}", {"a"}},
        {"STDAPI_(void) RELEASE(int a)", {"a"}},
        {"int MAX(int a, int b) const", {"a", "b"}},
        // A default with no parameter before it.
        {"(=)", {}},
        {"f(int a,   = 5, int b)", {"a", "b"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.arguments, arglist::ParseArguments(c.declaration))) << Visible(c.declaration);
    }
}

// What the shapes of the real-declaration table must not take for their own.
TEST(ParseArguments, TellsOldStyleAndUnspacedShapesFromOthers) {
    // A list of bare names is read as old style when declarations of those names follow. For
    // "sort(base, cmp)" the arguments therefore come from "char *base; int (*cmp)();", again
    // without their first word. In "int f(a, b) int c;" the declared name is not in the list, so
    // nothing is returned. An annotation with its own parentheses counts as one word: dropping
    // "_Inout_updates_(n)" leaves "int* p", whereas the parameter before it ends in a type and has
    // no name to keep.
    const ParseCase cases[] = {
        // Names only, but no declaration of them follows.
        {"int f(HWND, UINT);\nint x;", {}},
        {"int f(a, b);\nint g(int a);", {}},
        {"void f(A, B) const;", {}},
        {"int f(a, b) int c;", {}},
        {"STDMETHOD(Name)(THIS) PURE;", {}},
        {"template <class T1, class T2> QPair(T1, T2) -> QPair<T1, T2>", {}},
        // Old style: a pointer to a function, and the body ends the declarations.
        {"int sort(base, cmp) char *base; int (*cmp)();", {"*base", "(*cmp)()"}},
        {"f(a) int a; { int b; }", {"a"}},
        // No name however the "*" and the brackets stand.
        {"void f(int*, char*const, char**, char *[], int [])", {}},
        {"void f(_In_reads_(n) const int*, _Inout_updates_(n) int* p)", {"int* p"}},
        // Blanks before a "<": a type's argument list, a comparison in a default.
        {"f(std::map <int, int> m, int n)", {"m", "n"}},
        {"f(bool b = x < y, bool c = z > w)", {"b = x < y", "c = z > w"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.arguments, arglist::ParseArguments(c.declaration))) << Visible(c.declaration);
    }
}

// The table is kept in tests/support, so a declaration added there is checked here without a
// change to this test. A failure prints the entry's name in place of its text.
TEST(ParseArguments, ReadsRealDeclarations) {
    for (const testsupport::RealDeclaration& d : testsupport::RealDeclarations()) {
        EXPECT_TRUE(SameBytes(d.arguments, arglist::ParseArguments(d.declaration))) << d.name;
    }
}

// An empty list is still a list: "void Reset()" is true here although ParseArguments returns
// nothing for it. False is expected for a list left open, for parentheses inside a comment and for
// those of a #define, the same places that ParseArguments passes over.
TEST(HasParameterList, IsTheListTheArgumentsAreReadFrom) {
    const struct {
        std::string declaration;
        bool hasList;
    } cases[] = {
        {"int f(int a, int b)", true},
        {"void Reset()", true},
        {"int x;", false},
        {"int f(int a,", false},
        {"", false},
        {"/* (a comment) */ int x;", false},
        {"#define X(a) (a)", false},
        {"int (*pfn)(int)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hasList, arglist::HasParameterList(c.declaration)) << c.declaration;
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// A line of a box 78 characters wide: the text, spaces up to the border "//" at column 76, a line feed.
std::string BoxLine(const std::string& text) {
    // The text is padded to 76 columns and the border brings the line to 78. The call to resize
    // would also cut a longer text without notice, and it counts bytes, so callers pass ASCII text
    // of at most 76 characters.
    std::string line = text;
    line.resize(76, ' ');
    return line + "//\n";
}

// The box line of the worked example: the tag at column 15, 78 characters and a line feed.
const std::string kTagLine = "// Arguments : $FUNCTIONARGUMENT$" + Spaces(43) + "//\n";

// Builds the argument, two blanks, a colon and the prompt token, padded to 58. The fixed parts
// take 24 characters and the argument appears twice, so 17 characters fill the entry exactly (24 +
// 34 = 58) and a longer argument would be cut. That is why the cases with longer arguments spell
// their lines out. After the 15 columns of "// Arguments : ", 58 and three blanks reach the border
// at 76.
std::string Entry(const std::string& argument) {
    std::string entry = argument + "  : $ASKTOUSER" + argument + "_ARGUMENT$";
    entry.resize(58, ' ');
    return entry;
}

// The field what names the case in a failure message. The expected text still holds prompt tokens,
// since ExpandFunctionArguments is called without a user prompt.
struct ArgumentsCase {
    const char* what;
    std::string templateText, declaration, expected;
};

// The name that a description follows when the type or the default changes.
TEST(ArgumentList, IdentifierOfIsTheParameterName) {
    // The identifier is what remains once pointer and reference signs, array bounds, parameter
    // lists and defaults are taken off. With several bracketed groups the name comes from the
    // first, so "(callback)(dict*)" gives "callback". Bytes above ASCII belong to the name. The
    // last literal is split before its final "e" because a hex escape takes in all hex digits that
    // follow it, and "\x9F" joined to "e" would be read as one number.
    const std::pair<std::string, std::string> cases[] = {
        {"char* pszText", "pszText"},
        {"nLength", "nLength"},
        {"bStrict = false", "bStrict"},
        {"&rValue", "rValue"},
        {"aValues[4]", "aValues"},
        {"(*pfn)(int)", "pfn"},
        {"(&aRef)[3]", "aRef"},
        {"m = f(1, 2)", "m"},
        {"**ppOut", "ppOut"},
        {"Names = {}", "Names"},
        {"lpszPath = NULL", "lpszPath"},
        {"(callback)(dict*)", "callback"},
        {"char* Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
    };
    for (const auto& c : cases) EXPECT_EQ(arglist::IdentifierOf(c.first), c.second) << c.first;
}

// With no arguments the tag is replaced by "None" and 14 blanks, 18 columns in all like
// $FUNCTIONARGUMENT$ itself, so the border stays where it was. With arguments, the text before the
// tag is written once; further lines keep the "//" and put 13 blanks in place of the label, and a
// blank box line closes the group. A "$" in the argument is left out of the prompt token, where it
// would end the token early, but stays in the visible part.
TEST(ExpandFunctionArguments, WritesOneLinePerArgument) {
    const std::string blank = "//" + Spaces(74) + "//\n";
    const ArgumentsCase cases[] = {
        {"no tag: unchanged", "// $FUNCTION$\n", "int f(int a)", "// $FUNCTION$\n"},
        {"no arguments", "// $FUNCTIONARGUMENT$ //\n", "void Reset()", "// None" + Spaces(14) + " //\n"},
        {"void", "// $FUNCTIONARGUMENT$ //\n", "void Reset(void)", "// None" + Spaces(14) + " //\n"},
        {"a type without a name", "// $FUNCTIONARGUMENT$ //\n", "int Count(int)",
         "// None" + Spaces(14) + " //\n"},
        {"empty selection", "// $FUNCTIONARGUMENT$ //\n", "", "// None" + Spaces(14) + " //\n"},
        {"every tag gets None", "$FUNCTIONARGUMENT$\n$FUNCTIONARGUMENT$", "f()",
         "None" + Spaces(14) + "\nNone" + Spaces(14)},
        {"two arguments and a blank line", kTagLine, "int f(int a, int b)",
         "// Arguments : " + Entry("a") + "   //\n//" + Spaces(13) + Entry("b") + "   //\n" + blank},
        // An entry longer than the room is written out whole: it takes up the
        // spaces before the border, and pushes the border where they are too few.
        {"an entry of 60 characters in a room of 63, one of 58", kTagLine,
         "void f(int a23456789012345678, int b2345678901234567)",
         "// Arguments : a23456789012345678  : $ASKTOUSERa23456789012345678_ARGUMENT$  //\n//" + Spaces(13) +
             Entry("b2345678901234567") + "   //\n" + blank},
        {"an entry of 62 characters", kTagLine, "void f(int a2345678901234567890)",
         "// Arguments : a2345678901234567890  : $ASKTOUSERa2345678901234567890_ARGUMENT$  //\n" + blank},
        // One a line with the template's line end: CR LF where it has none.
        {"no line feed after the tag: one entry a line", "// $FUNCTIONARGUMENT$", "int f(int a, int b)",
         "// a  : $ASKTOUSERa_ARGUMENT$\r\n// b  : $ASKTOUSERb_ARGUMENT$"},
        {"no line feed after the tag in an LF template", "/* f */\n// $FUNCTIONARGUMENT$",
         "int f(int a, int b)", "/* f */\n// a  : $ASKTOUSERa_ARGUMENT$\n// b  : $ASKTOUSERb_ARGUMENT$"},
        {"a prompt token holds no \"$\"", kTagLine, "void f(const char* s = \"$\")",
         BoxLine("// Arguments : char* s = \"$\"  : $ASKTOUSERchar* s = \"\"_ARGUMENT$") + blank},
        {"every line with the tag", kTagLine + kTagLine, "int f(int a)",
         "// Arguments : " + Entry("a") + "   //\n" + blank + "// Arguments : " + Entry("a") + "   //\n" +
             blank},
    };
    for (const ArgumentsCase& c : cases) {
        // A fresh expander for each case keeps one expansion from influencing the next.
        CMacroExpander expander;
        EXPECT_TRUE(SameBytes(c.expected, expander.ExpandFunctionArguments(c.templateText, c.declaration)))
            << c.what;
    }
}

// A template and declaration together with the whole dialogue they should cause. The order of the
// prompts is part of the expectation, because the labels asked are compared with it.
struct CommentCase {
    const char* what;
    std::string templateText, declaration;
    std::vector<std::pair<std::string, std::string>> prompts;  // label, answer, in the order asked
    std::string expected;
};

// Gives a name of an exact length for the width cases. The length must be at least 1, since the
// first character is overwritten; a different first letter keeps two names in one declaration
// apart.
std::string Named(std::size_t length, char first) {
    std::string name(length, 'x');
    name[0] = first;
    return name;
}

// What the reader sees decides the fit: every argument gets its line, "A  : "
// and then its description, laid as a long value is.
TEST(ExpandFunctionComment, EveryArgumentGetsItsLine) {
    const std::string blank = BoxLine("//");
    // The lengths are chosen around the width rules. Text may run from column 15 to column 74, two
    // short of the border, and "  : " takes four columns, so a name of n characters leaves 55 - n
    // for its description: 12 for a43, 11 for a44, 3 for a52, 1 for a54 and none for a55. From 12
    // up a long description wraps beside its argument. Below that it moves to the next line unless
    // it fits, as the 11 characters of "service key" do beside a44. Changing a length by one can
    // move a case to another rule.
    const std::string a18 = Named(18, 'a'), a43 = Named(43, 'a'), a44 = Named(44, 'a'), a50 = Named(50, 'a'),
                      a52 = Named(52, 'a'), a54 = Named(54, 'b'), a55 = Named(55, 'c');
    // "//" and 13 blanks make 15 columns, the width of "// Arguments : ", so later arguments stand
    // under the first.
    const std::string indent = "//" + Spaces(13);
    // Puts ordinary prompts above and below the tag, to show that the argument prompts are asked
    // in template order, between the purpose and the return value.
    const std::string box = BoxLine("// Purpose   : $ASKTOUSERPurpose$") + kTagLine +
                            BoxLine("// Returns   : $ASKTOUSERReturn value$");
    const CommentCase cases[] = {
        {"the worked example",
         kTagLine,
         "int Parse(const char* pszText, int nLength, bool bStrict = false)",
         {{"char* pszText_ARGUMENT :", "text to parse"},
          {"nLength_ARGUMENT :", "number of characters"},
          {"bStrict = false_ARGUMENT :", "stop at the first error"}},
         BoxLine("// Arguments : char* pszText  : text to parse") +
             BoxLine(indent + "nLength  : number of characters") +
             BoxLine(indent + "bStrict = false  : stop at the first error") + blank},
        {"an argument too long for its prompt, in declaration order between the other prompts",
         box,
         "int f(int a, int " + a18 + ", int b)",
         {{"Purpose :", "what f does"},
          {"a_ARGUMENT :", "first"},
          {a18 + "_ARGUMENT :", "second"},
          {"b_ARGUMENT :", "third"},
          {"Return value :", "nothing"}},
         BoxLine("// Purpose   : what f does") + BoxLine("// Arguments : a  : first") +
             BoxLine(indent + a18 + "  : second") + BoxLine(indent + "b  : third") + blank +
             BoxLine("// Returns   : nothing")},
        {"a long description wraps under its own column",
         kTagLine,
         "void f(int " + a43 + ")",
         {{a43 + "_ARGUMENT :", "the description of the argument"}},
         BoxLine("// Arguments : " + a43 + "  : the descript") + BoxLine("//" + Spaces(60) + "ion of the a") +
             BoxLine("//" + Spaces(60) + "rgument") + blank},
        // Fewer than 12 columns after "A  : ": the description starts on the
        // next line, four columns in from the argument.
        {"one column left for the description",
         kTagLine,
         "void f(int " + a54 + ")",
         {{a54 + "_ARGUMENT :", "xyz"}},
         BoxLine("// Arguments : " + a54 + "  :") + BoxLine("//" + Spaces(17) + "xyz") + blank},
        {"three columns left, and a description as long as the box",
         kTagLine,
         "void f(int " + a52 + ", int b)",
         {{a52 + "_ARGUMENT :",
           "the service key, as the registry names it under the services key of the machine"},
          {"b_ARGUMENT :", "and b"}},
         BoxLine("// Arguments : " + a52 + "  :") +
             BoxLine("//" + Spaces(17) + "the service key, as the registry names it under the ser") +
             BoxLine("//" + Spaces(17) + "vices key of the machine") + BoxLine(indent + "b  : and b") +
             blank},
        {"eleven columns left",
         kTagLine,
         "void f(int " + a44 + ")",
         {{a44 + "_ARGUMENT :", "the service key"}},
         BoxLine("// Arguments : " + a44 + "  :") + BoxLine("//" + Spaces(17) + "the service key") + blank},
        // As any value that fills its width, it is followed by a blank line.
        {"eleven columns left, a description of eleven characters",
         kTagLine,
         "void f(int " + a44 + ")",
         {{a44 + "_ARGUMENT :", "service key"}},
         BoxLine("// Arguments : " + a44 + "  : service key") + blank + blank},
        {"twelve columns left: the description follows the argument",
         kTagLine,
         "void f(int " + a43 + ")",
         {{a43 + "_ARGUMENT :", "the service key"}},
         BoxLine("// Arguments : " + a43 + "  : the service ") + BoxLine("//" + Spaces(60) + "key") + blank},
        {"a description that fits the columns left stays beside the argument",
         kTagLine,
         "void f(int " + a52 + ")",
         {{a52 + "_ARGUMENT :", "id"}},
         BoxLine("// Arguments : " + a52 + "  : id") + blank},
        {"a box too narrow to go further in: under the argument",
         "** $FUNCTIONARGUMENT$*\n",
         "void f(int nCount)",
         {{"nCount_ARGUMENT :", "how many"}},
         "** nCount  :" + Spaces(9) + "*\n** how many" + Spaces(10) + "*\n**" + Spaces(19) + "*\n"},
        {"only \"A  : \" wider than the room grows past the border",
         kTagLine,
         "void f(int " + a55 + ", int b)",
         {{a55 + "_ARGUMENT :", "the c"}, {"b_ARGUMENT :", "and b"}},
         "// Arguments : " + a55 + "  : the c  //\n" + BoxLine(indent + "b  : and b") + blank},
        {"a \"$\" in the argument stays as written",
         kTagLine,
         "wxString Format(const wxString& fmt = wxS(\"$%s\"), const char* p = \"$ASKTOUSERx$\")",
         {{"wxString& fmt = wxS(\"$%s\")_ARGUMENT :", "the format"},
          {"char* p = \"$ASKTOUSERx$\"_ARGUMENT :", "a prompt that is no prompt"}},
         BoxLine("// Arguments : wxString& fmt = wxS(\"$%s\")  : the format") +
             BoxLine(indent + "char* p = \"$ASKTOUSERx$\"  : a prompt that is no prompt") + blank},
        {"a prompt in the answer is asked next",
         kTagLine,
         "void f(int " + a18 + ")",
         {{a18 + "_ARGUMENT :", "see $ASKTOUSERWhere$"}, {"Where :", "below"}},
         BoxLine("// Arguments : " + a18 + "  : see below") + blank},
        {"no line feed after the tag: no border",
         "// $FUNCTIONARGUMENT$",
         "int f(int a, int " + a50 + ")",
         {{"a_ARGUMENT :", "first"}, {a50 + "_ARGUMENT :", "a description far longer than any box"}},
         "// a  : first\r\n// " + a50 + "  : a description far longer than any box"},
        {"CR LF lines",
         "** Args : $FUNCTIONARGUMENT$      **\r\n",
         "int f(int a, long nCount)",
         {{"a_ARGUMENT :", "one"}, {"nCount_ARGUMENT :", "how many of them"}},
         "** Args : a  : one                **\r\n**        nCount  : how many of t **\r\n"
         "**                  hem           **\r\n**                                **\r\n"},
        {"each line with the tag laid with its own room, the prompt asked once",
         kTagLine + "** $FUNCTIONARGUMENT$" + Spaces(26) + "**\n",
         "int f(int pszText12345)",
         {{"pszText12345_ARGUMENT :", "the text"}},
         BoxLine("// Arguments : pszText12345  : the text") + blank + "** pszText12345  : the text" +
             Spaces(20) + "**\n**" + Spaces(45) + "**\n"},
    };
    for (const CommentCase& c : cases) {
        // The expander is given the address of the prompt, so the prompt has to live until the
        // expansion is done. Declared first, it is also destroyed last.
        CScriptedPrompt prompt(c.prompts);
        CMacroExpander expander;
        expander.SetUserPrompt(&prompt);
        EXPECT_TRUE(SameBytes(c.expected, expander.ExpandFunctionComment(c.templateText, c.declaration)))
            << c.what;
        // Catches a prompt that is skipped, asked twice or asked out of turn, which the text alone
        // need not show. The case with the tag on two lines depends on this: both lines get the
        // answer, but the script lists the label once.
        EXPECT_TRUE(SameBytes(prompt.ExpectedLabels(), prompt.Asked())) << c.what;
    }
}

// A tag that ends its line leaves the narrowest room there is (the tag's own
// 18 columns): every one of hundreds of arguments still gets its line and its
// description, and nothing of the engine's own placeholders is left.
TEST(ExpandFunctionComment, HundredsOfArgumentsInTheNarrowestRoom) {
    const std::size_t count = 400;
    std::string declaration = "int f(";
    std::vector<std::pair<std::string, std::string>> script;
    // Declaration and script are built in the same loop so that their order agrees. For i = 2 it
    // adds ", int a2" to the declaration and the label "a2_ARGUMENT :" with the answer "d2" to the
    // script.
    for (std::size_t i = 1; i <= count; ++i) {
        declaration += (i > 1 ? ", int a" : "int a") + std::to_string(i);
        script.emplace_back("a" + std::to_string(i) + "_ARGUMENT :", "d" + std::to_string(i));
    }
    declaration += ")";
    CScriptedPrompt prompt(script);
    CMacroExpander expander;
    expander.SetUserPrompt(&prompt);
    const std::string text =
        expander.ExpandFunctionComment("// Arguments : $FUNCTIONARGUMENT$\n", declaration);
    EXPECT_EQ(std::string::npos, text.find("$ASKTOUSER")) << Visible(text.substr(text.size() - 300));
    EXPECT_TRUE(SameBytes(prompt.ExpectedLabels(), prompt.Asked()));
    // The search position moves forward from name to name, so arguments written out of order fail
    // as well as missing ones.
    std::size_t at = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        // The blanks and the colon belong to the search text: without them "a1" would also be
        // found in "a10".
        const std::string name = "a" + std::to_string(i) + "  :";
        at = text.find(name, at);
        // Stops the test at the first missing name, because a search that starts from npos could
        // find none of the names after it.
        ASSERT_NE(std::string::npos, at) << name;
        // The trailing blank keeps "d1" from matching "d10". The answer may stand on the
        // argument's own line or on a later one.
        const std::size_t answer = text.find("d" + std::to_string(i) + " ", at);
        EXPECT_NE(std::string::npos, answer) << name;
    }
    for (std::size_t line = 0; line < text.size(); line = text.find('\n', line) + 1) {
        EXPECT_EQ(0, text.compare(line, 2, "//")) << Visible(text.substr(line, 40));
        // Needed for a last line without a line feed: find would return npos, npos + 1 wraps to 0,
        // and the loop would start again at the first line without end.
        if (text.find('\n', line) == std::string::npos) break;
    }
}

// Counting display columns, a UTF-8 argument, answer and border keep the
// border's column as ASCII ones do.
TEST(ExpandFunctionComment, CountsDisplayColumnsOfUtf8Text) {
    // In UTF-8 "größe" is seven bytes but five columns, and the box's vertical bar is three bytes
    // but one column, so counting bytes would shift the right border. The second argument meets
    // the 12-column rule too: the text may run to column 39, "nLengthOfTheBuffer  : " ends at 31,
    // and the 14 characters of "how long it is" do not fit the 8 left, so they go to the next
    // line.
    const std::string box =
        "┌────────────────────────────────────────┐\n"
        "│ Args : $FUNCTIONARGUMENT$              │\n"
        "└────────────────────────────────────────┘\n";
    CScriptedPrompt prompt({{"größe_ARGUMENT :", "die Größe in Bytes, höchstens 64"},
                            {"nLengthOfTheBuffer_ARGUMENT :", "how long it is"}});
    CMacroExpander expander;
    expander.SetUserPrompt(&prompt);
    // The measure has to be set before the expansion, as the layout is worked out during it.
    expander.SetMeasure(layout::Measure::DisplayColumns);
    EXPECT_TRUE(
        SameBytes("┌────────────────────────────────────────┐\n"
                  "│ Args : größe  : die Größe in Bytes,    │\n"
                  "│ A               höchstens 64           │\n"
                  "│ A      nLengthOfTheBuffer  :           │\n"
                  "│ A          how long it is              │\n"
                  "│ A                                      │\n"
                  "└────────────────────────────────────────┘\n",
                  expander.ExpandFunctionComment(box, "void f(int größe, int nLengthOfTheBuffer)")));
    EXPECT_TRUE(SameBytes(prompt.ExpectedLabels(), prompt.Asked()));
}

// A token that starts on the closing "$" of an answered one leaves the rest
// of the pass to the rules' order: the labelled prompts below it come out the same.
TEST(ExpandFunctionComment, LabelledPromptsAreLaidTheSameInTheRulesOrder) {
    const std::string pad = Spaces(30);
    // On the second line the "$" that closes the token for A also opens the one for C. The answer
    // to A is itself the text of A's token, yet the script has A asked once.
    const std::string before =
        "$ASKTOUSERA$" + pad + "\n$ASKTOUSERA$ASKTOUSERC$ tail y$" + pad + "\n$ASKTOUSERC$" + pad + "\n";
    const std::string a18 = Named(18, 'a');
    const std::vector<std::pair<std::string, std::string>> answers = {{"A :", "$ASKTOUSERA$"}, {"C :", "x"}};
    CScriptedPrompt alone(answers);
    CMacroExpander expander;
    expander.SetUserPrompt(&alone);
    // The lines above the tag are expanded alone first, and their result serves as the reference.
    // Whatever they become, the labelled prompts added below must not change it.
    const std::string expandedBefore = expander.Expand(before, PromptMode::InLines);
    // Fatal on failure, since a reference made from the wrong dialogue would make the comparison
    // below meaningless.
    ASSERT_TRUE(SameBytes(alone.ExpectedLabels(), alone.Asked()));

    // The same two answers come first and the argument prompts after them, which requires the
    // upper lines to be finished before the arguments are asked.
    std::vector<std::pair<std::string, std::string>> all = answers;
    all.emplace_back(a18 + "_ARGUMENT :", "the a");
    all.emplace_back("b_ARGUMENT :", "the b");
    CScriptedPrompt prompt(all);
    // The expander is used again, so it must be pointed at the new script before the second
    // expansion.
    expander.SetUserPrompt(&prompt);
    EXPECT_TRUE(
        SameBytes(expandedBefore + BoxLine("// Arguments : " + a18 + "  : the a") +
                      BoxLine("//" + Spaces(13) + "b  : the b") + BoxLine("//"),
                  expander.ExpandFunctionComment(before + kTagLine, "int f(int " + a18 + ", int b)")));
    EXPECT_TRUE(SameBytes(prompt.ExpectedLabels(), prompt.Asked()));
}

}  // namespace
