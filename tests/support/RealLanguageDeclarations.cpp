/*
 * Joins the sixteen language tables into one list and finds the syntax for a row through its file
 * extension.
 */
#include "tests/support/RealLanguageDeclarations.h"

#include "languages/CLanguageTable.h"

namespace testsupport {

std::vector<RealLanguageDeclaration> RealLanguageDeclarations() {
    std::vector<RealLanguageDeclaration> all;
    // The list holds pointers, so walking it copies no table; rows are copied once, on insertion.
    for (const auto* table :
         {&RealPythonDeclarations(), &RealJavaDeclarations(), &RealCSharpDeclarations(),
          &RealJavaScriptDeclarations(), &RealTypeScriptDeclarations(), &RealGoDeclarations(),
          &RealRustDeclarations(), &RealKotlinDeclarations(), &RealSwiftDeclarations(),
          &RealRubyDeclarations(), &RealLuaDeclarations(), &RealShellDeclarations(), &RealRDeclarations(),
          &RealLispDeclarations(), &RealPerlDeclarations(), &RealSqlDeclarations()})
        all.insert(all.end(), table->begin(), table->end());
    return all;
}

DeclarationSyntax SyntaxOf(const RealLanguageDeclaration& d) {
    // The lookup takes a path, so "kt" is passed as "x.kt".
    return CLanguageTable::OfPath(std::string("x.") + d.extension).declarations;
}

}  // namespace testsupport
