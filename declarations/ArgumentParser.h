#pragma once
// Reading the arguments out of a selected function declaration, as a reader
// of Win32, COM, MFC, DDK, Qt and standard library headers finds them.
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
//   STDMETHOD(Name)(...), DEPRECATED("use g") int f(...);
// - a group after a word that never takes parameters (__declspec,
//   __attribute__, alignas, decltype, noexcept, throw, sizeof...);
// - the "()" of operator();
// - a declarator in brackets followed by another group or by "[", int
//   (*pfn)(int a), unless a parameter list stands inside it:
//   void (*signal(int sig, ...))(int), char (*f(int a))[4].
// When every group is passed over, the first one is taken.
//
// The list is cut at its top-level commas ("," inside brackets or inside a
// template's argument list does not count). A parameter gives no argument
// when, without its default, it is a single word, ends in "*", "&" or "...",
// holds an unnamed declarator such as (*) or (&), or its last word is a
// built-in type keyword or const, volatile or restrict: it has no name. The
// COM macro word THIS_ in front of the first parameter is not part of it;
// IN, OUT, OPTIONAL, FAR, NEAR and CONST after the name, and an attribute
// there (__attribute__((...)), [[...]]), are left out. For the single-word
// rule those words, const, volatile, typename, struct, class, union, enum and
// register in front of the type count as none of its words: IN OUT PKTIMER,
// const CString and struct tm have no name.
std::vector<std::string> ParseArguments(const std::string& declaration);

// Whether the declaration has a parameter list, perhaps empty, found as above.
// Without one it is written as having no arguments.
bool HasParameterList(const std::string& declaration);

}  // namespace arglist
