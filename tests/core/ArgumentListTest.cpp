#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "macros/ArgumentList.h"
#include "macros/CMacroExpander.h"
#include "tests/support/RealDeclarations.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

struct ParseCase {
    std::string declaration;
    std::vector<std::string> arguments;
};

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
        {"f(int a[, int b)", {"a[", "b"}},
        {"(((((]]]]]", {}},
        {"void f(((((]]]]])))))", {}},
        {"#define MAX(a, b) ((a) > (b) ? (a) : (b))", {}},
        {"  # pragma once\nint f(int a)", {"a"}},
        {"int f(int a) const\n{\n    return g(a, b);\n}", {"a"}},
        {"STDAPI_(void) RELEASE(int a)", {"a"}},
        {"int MAX(int a, int b) const", {"a", "b"}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_TRUE(SameBytes(c.arguments, arglist::ParseArguments(c.declaration))) << Visible(c.declaration);
    }
}

TEST(ParseArguments, ReadsRealDeclarations) {
    for (const testsupport::RealDeclaration& d : testsupport::RealDeclarations()) {
        EXPECT_TRUE(SameBytes(d.arguments, arglist::ParseArguments(d.declaration))) << d.name;
    }
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// The box line of the worked example: the tag at column 15, 78 characters and a line feed.
const std::string kTagLine = "// Arguments : $FUNCTIONARGUMENT$" + Spaces(43) + "//\n";

std::string Entry(const std::string& argument) {
    std::string entry = argument + "  : $ASKTOUSER" + argument + "_ARGUMENT$";
    entry.resize(58, ' ');
    return entry;
}

struct ArgumentsCase {
    const char* what;
    std::string templateText, declaration, expected;
};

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
        {"an entry of 60 characters does not fit a room of 63, one of 58 does", kTagLine,
         "void f(int a23456789012345678, int b2345678901234567)",
         "// Arguments : " + Entry("b2345678901234567") + "   //\n" + blank},
        {"no entry fits: the tag becomes blanks", kTagLine, "void f(int a23456789012345678)",
         "// Arguments : " + Spaces(18) + Spaces(43) + "//\n"},
        {"no line feed after the tag", "// $FUNCTIONARGUMENT$", "int f(int a)", "// " + Spaces(18)},
        {"every line with the tag", kTagLine + kTagLine, "int f(int a)",
         "// Arguments : " + Entry("a") + "   //\n" + blank + "// Arguments : " + Entry("a") + "   //\n" +
             blank},
    };
    for (const ArgumentsCase& c : cases) {
        CMacroExpander expander;
        EXPECT_TRUE(SameBytes(c.expected, expander.ExpandFunctionArguments(c.templateText, c.declaration)))
            << c.what;
    }
}

TEST(ExpandFunctionArguments, TellsWhatTheLinesCouldNotShow) {
    const struct {
        const char* what;
        std::string templateText, declaration;
        bool hasTag, hasParameterList;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"all fit", kTagLine, "int f(int a, int b)", true, true, {}},
        {"an empty list is a list", kTagLine, "void Reset()", true, true, {}},
        {"no parenthesis", kTagLine, "int x;", true, false, {}},
        {"no closing parenthesis", kTagLine, "int f(int a,", true, false, {}},
        {"an empty selection", kTagLine, "", true, false, {}},
        {"no tag", "// none\n", "int x;", false, false, {}},
        {"too long for the room",
         kTagLine,
         "void f(int a23456789012345678, int b, int c23456789012345678)",
         true,
         true,
         {"a23456789012345678", "c23456789012345678"}},
    };
    for (const auto& c : cases) {
        CMacroExpander expander;
        arglist::Shortfall shortfall;
        const std::string told = expander.ExpandFunctionArguments(c.templateText, c.declaration, &shortfall);
        EXPECT_EQ(c.hasTag, shortfall.hasTag) << c.what;
        EXPECT_EQ(c.hasParameterList, shortfall.hasParameterList) << c.what;
        EXPECT_EQ(c.leftOut, shortfall.leftOut) << c.what;
        // Telling changes nothing.
        EXPECT_TRUE(SameBytes(CMacroExpander().ExpandFunctionArguments(c.templateText, c.declaration), told))
            << c.what;
    }
}

}  // namespace
