// The functions a source text declares at namespace or class scope, as
// check --missing reads them, and the names declarations give their functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declarations/CFunctionDeclarations.h"
#include "declarations/FunctionNames.h"

namespace {

// "name first-last" for each function, in order.
std::vector<std::string> Listed(const std::string& text) {
    std::vector<std::string> listed;
    // The order is the one Of returns and is not sorted here, so the expected lists must follow
    // the order of the text.
    for (const FunctionDeclaration& f : CFunctionDeclarations::Of(text))
        listed.push_back(f.name + " " + std::to_string(f.first) + "-" + std::to_string(f.last));
    return listed;
}

}  // namespace

// One header mixes real declarations with look-alikes at namespace, class and nested class scope.
// The expected list proves both sides at once: a look-alike that was taken for a function would
// show up as an extra entry, and a function passed over would be absent.
TEST(FunctionDeclarations, NamespacesAndClassesButNoBodies) {
    // The numbers behind the strings are the text's own lines counted from 1, and the expected
    // ranges use them. A line added in the middle moves the ranges after it.
    const std::string header =
        "#pragma once\n"                                  // 1
        "namespace translator {\n"                        // 2
        "int Parse(const char* pszText,\n"                // 3
        "          int nLength);\n"                       // 4
        "namespace detail { void Reset(); }\n"            // 5
        "class CParser : public CBase {\n"                // 6
        "public:\n"                                       // 7
        "    CParser();\n"                                // 8
        "    explicit CParser(int n);\n"                  // 9
        "    virtual ~CParser();\n"                       // 10
        "    CParser(const CParser&) = delete;\n"         // 11
        "    bool operator==(const CParser& o) const;\n"  // 12
        "    operator bool() const;\n"                    // 13
        "    int Count() const { return Helper(1); }\n"   // 14
        "    DECLARE_DYNAMIC(CParser);\n"                 // 15
        "protected slots:\n"                              // 16
        "    virtual void Run(int a) = 0;\n"              // 17
        "    friend void Swap(CParser&, CParser&);\n"     // 18
        "    struct Node { Node* Next(); };\n"            // 19
        "    DECLARE_MESSAGE_MAP()\n"                     // 20
        "};\n"                                            // 21
        "template <typename T>\n"                         // 22
        "T Max(T a, T b) { return a < b ? b : a; }\n"     // 23
        "}  // namespace translator\n";                   // 24
    // Not expected are the deleted copy constructor (11), the macro calls (15 and 20), the friend
    // (18) and the call to Helper inside the body of Count (14). The pure virtual Run does count.
    // Next is listed without its class, and Max starts at 22 because its template header belongs
    // to it.
    EXPECT_EQ((std::vector<std::string>{"Parse 3-4", "Reset 5-5", "CParser 8-8", "CParser 9-9",
                                        "~CParser 10-10", "operator== 12-12", "operator bool 13-13",
                                        "Count 14-14", "Run 17-17", "Next 19-19", "Max 22-23"}),
              Listed(header));
}

TEST(FunctionDeclarations, WhatIsNoFunction) {
    // The first field serves the failure message alone; the second is read as a complete source
    // text of its own.
    const struct Row {
        const char* what;
        const char* text;
    } rows[] = {
        {"a variable's initialiser", "int g_count = Count(1, 2);\n"},
        {"an object made with arguments", "CMutex g_lock(\"name\", 0);\n"},
        {"a typedef of a function pointer", "typedef void (*Handler)(int code);\n"},
        {"a using of one", "using Handler = void (*)(int code);\n"},
        {"a macro call at the top", "MODULE_LICENSE(\"GPL\");\nIMPLEMENT_DYNAMIC(CFoo, CObject)\n"},
        {"a static_assert", "static_assert(sizeof(int) == 4, \"int\");\n"},
        {"an enum", "enum Colour { Red = Value(1), Green };\n"},
        {"a call without a type", "register_handler(on_event);\n"},
        {"a function's own statements", "void f() {\n    int g(int a);\n    if (x) { y(1); }\n}\n"},
    };
    // Rows are read separately, so an unfinished or odd construct in one text cannot change how
    // the next is read.
    for (const Row& row : rows) {
        const std::vector<std::string> listed = Listed(row.text);
        const bool onlyF = listed == std::vector<std::string>{"f 1-1"};
        EXPECT_TRUE(listed.empty() || onlyF) << row.what << ": " << (listed.empty() ? "" : listed[0]);
    }
}

TEST(FunctionDeclarations, TheLinesAreTheDeclarationsWhole) {
    // A return type, a template header and an attribute on lines above the name belong to it.
    const std::string source =
        "static int\n"                                  // 1
        "foo(int a, int b)\n"                           // 2
        "{\n"                                           // 3
        "    return a + b;\n"                           // 4
        "}\n"                                           // 5
        "BEGIN_MESSAGE_MAP(CView, CWnd)\n"              // 6
        "END_MESSAGE_MAP()\n"                           // 7
        "\n"                                            // 8
        "BOOL CView::OnIdle(LONG lCount)\n"             // 9
        "{ return FALSE; }\n"                           // 10
        "[[nodiscard]]\n"                               // 11
        "BOOL WINAPI DllMain(HINSTANCE h,\n"            // 12
        "                    DWORD reason, LPVOID);\n"  // 13
        "extern \"C\" {\n"                              // 14
        "int c_api(void);\n"                            // 15
        "}\n";                                          // 16
    EXPECT_EQ((std::vector<std::string>{"foo 1-2", "CView::OnIdle 9-9", "DllMain 11-13", "c_api 15-15"}),
              Listed(source));
}

// The first parenthesis in a declaration need not open the parameter list. A macro or __declspec
// may bring its own pair, operator() has one in its name, and signal returns a function pointer,
// so its name stands inside the outer pair.
TEST(FunctionNames, TheNameInFrontOfTheParameterList) {
    // Qualifiers, the tilde and template arguments stay part of the name, as in "Max<int>". A text
    // without a parameter list gives an empty name.
    const struct Row {
        const char* declaration;
        const char* name;
    } rows[] = {
        {"int Parse(const char* pszText, int nLength);", "Parse"},
        {"BOOL CParser::Open(LPCTSTR lpszPath)", "CParser::Open"},
        {"CParser::~CParser()", "CParser::~CParser"},
        {"bool operator()(int x, int y) const;", "operator()"},
        {"CParser& operator=(const CParser& other);", "operator="},
        {"STDMETHODIMP_(ULONG) AddRef(void);", "AddRef"},
        {"__declspec(dllexport) int WINAPI Count(int n);", "Count"},
        {"template <> int Max<int>(int a, int b);", "Max<int>"},
        {"int (*signal(int sig, void (*func)(int)))(int);", "signal"},
        {"no list here", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.name, declnames::FunctionNameOf(row.declaration)) << row.declaration;
}
