#pragma once
// Reading the arguments out of a selected function declaration, as a reader
// of Win32, COM, MFC, DDK, Qt and standard library headers and of old C
// sources finds them.
#include <string>
#include <vector>

namespace arglist {

// The named parameters of the declaration, in order, each written as the
// declaration has it without its first word (for const char* pszText it is
// char* pszText), its blanks collapsed.
//
// The parameter list is the first parenthesised group at the top level of
// the declaration (comments count as blanks, preprocessor lines are skipped,
// literals are opaque), passing over:
// - a group after a macro-looking word (capitals, digits and underscores, or
//   ending in "_"), or holding only a string literal, when the declaration
//   goes on with a word or another "(" after it: LWSTDAPI_(DWORD) f(...),
//   STDMETHOD(Name)(...), DEPRECATED("use g") int f(...); after a
//   macro-looking word also when the return type goes on with "*", "&" or
//   "<": SLOT_CLASS_NAME(NUM_ARGS)& track(...);
// - a group after a word that never takes parameters (__declspec,
//   __attribute__, alignas, decltype, noexcept, throw, sizeof...);
// - the "()" of operator();
// - a declarator in brackets followed by another group or by "[", int
//   (*pfn)(int a), unless a parameter list stands inside it:
//   void (*signal(int sig, ...))(int), char (*f(int a))[4].
// When every group is passed over, the first one is taken.
//
// The list is cut at its top-level commas ("," inside brackets or inside a
// template's argument list does not count), and each parameter read as
// CParameterReader::Argument tells: one without a name gives no argument.
//
// An old-style definition, whose list holds names only and whose
// declarations follow it (int main(argc, argv) int argc; char **argv;),
// gives the names of the list, each written as its declaration gives it: the
// first declarator of a declaration without its first word (**argv), a
// further one as written (float v1[3], v2[3] gives v2[3]), a name that no
// declaration declares as it stands.
std::vector<std::string> ParseArguments(const std::string& declaration);

// Whether the declaration has a parameter list, perhaps empty, found as above.
// Without one it is written as having no arguments.
bool HasParameterList(const std::string& declaration);

// The name an argument text gives its parameter, whatever its type and
// default: pszText for "char* pszText", bStrict for "bStrict = false", pfn
// for "(*pfn)(int)", callback for "(callback)(dict*)", aValues for
// "aValues[4]".
std::string IdentifierOf(const std::string& argument);

}  // namespace arglist
