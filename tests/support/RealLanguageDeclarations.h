#pragma once
// Function declarations of the languages with readers of their own (Python,
// Java, C#, JavaScript and TypeScript, Go, Rust, Kotlin, Swift, Ruby, Lua,
// the shell, R, Lisp, Perl, SQL) as they stand in well-known projects and
// references (each row says where), with the lines they stand on, and the
// arguments their comment lists, in order. The core suite reads them, the
// command line comments and updates each from every one of its lines.
#include <ostream>
#include <string>
#include <vector>

#include "declarations/DeclarationSyntax.h"

namespace testsupport {

struct RealLanguageDeclaration {
    const char* name;         // a test name: letters, digits and underscores
    const char* extension;    // of the file it stands in: py, java, cs, js, ts, go, rs, kt, swift, rb, lua...
    const char* where;        // the project, the file and the line it stands on
    std::string declaration;  // its lines, with their indentation, from the first to the last
    std::vector<std::string> arguments;
};

inline void PrintTo(const RealLanguageDeclaration& d, std::ostream* os) { *os << d.name; }

// Each language's table, and all of them.
const std::vector<RealLanguageDeclaration>& RealPythonDeclarations();
const std::vector<RealLanguageDeclaration>& RealJavaDeclarations();
const std::vector<RealLanguageDeclaration>& RealCSharpDeclarations();
const std::vector<RealLanguageDeclaration>& RealJavaScriptDeclarations();
const std::vector<RealLanguageDeclaration>& RealTypeScriptDeclarations();
const std::vector<RealLanguageDeclaration>& RealGoDeclarations();
const std::vector<RealLanguageDeclaration>& RealRustDeclarations();
const std::vector<RealLanguageDeclaration>& RealKotlinDeclarations();
const std::vector<RealLanguageDeclaration>& RealSwiftDeclarations();
const std::vector<RealLanguageDeclaration>& RealRubyDeclarations();
const std::vector<RealLanguageDeclaration>& RealLuaDeclarations();
const std::vector<RealLanguageDeclaration>& RealShellDeclarations();
const std::vector<RealLanguageDeclaration>& RealRDeclarations();
const std::vector<RealLanguageDeclaration>& RealLispDeclarations();
const std::vector<RealLanguageDeclaration>& RealPerlDeclarations();
const std::vector<RealLanguageDeclaration>& RealSqlDeclarations();
std::vector<RealLanguageDeclaration> RealLanguageDeclarations();

// How the declaration's language reads declarations, by the language table.
DeclarationSyntax SyntaxOf(const RealLanguageDeclaration& d);

}  // namespace testsupport
