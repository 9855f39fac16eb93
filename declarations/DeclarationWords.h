#pragma once
// The words that tell how a declaration reads: the ones that are no names.
#include <string>

namespace declwords {

// A word whose parenthesised group is never a parameter list: __declspec,
// __attribute__, alignas, decltype, noexcept, throw, sizeof...
bool NeverTakesParameters(const std::string& word);

// A built-in type keyword, or const, volatile or restrict: a parameter that
// ends with one has no name.
bool IsTypeWord(const std::string& word);

// IN, OUT, OPTIONAL, FAR, NEAR and CONST: annotations of the Windows headers
// that may follow a parameter's name.
bool IsTrailingAnnotation(const std::string& word);

// A word in front of a type that makes no parameter name of the word after
// it: IN, OUT, OPTIONAL, FAR, NEAR, CONST, const, volatile, struct, class,
// union, enum, typename, register, and the annotation words of the Windows
// headers (IsSourceAnnotation).
bool IsTypePrefix(const std::string& word);

// An annotation of the Windows headers' source annotation language, perhaps
// taking a group after it: _In_, _Out_opt_, _Inout_updates_bytes_(n), and
// the older __in, __out_opt, __inout, __deref_out, __in_ecount(n).
bool IsSourceAnnotation(const std::string& word);

// A macro that stands alone in the braces of a class and is no part of the
// declaration after it: Q_OBJECT, Q_PROPERTY(...), Q_DISABLE_COPY(X),
// DECLARE_MESSAGE_MAP(), BEGIN_COM_MAP(X), END_COM_MAP(), IMPLEMENT_...
bool IsClassBodyMacro(const std::string& word);

// An access specifier, or the words Qt's moc reads as one: public, signals...
bool IsAccessWord(const std::string& word);

// Capitals, digits and underscores with a capital among them, or ending in
// "_": the name of a macro, by the usual way of writing one.
bool IsMacroLooking(const std::string& word);

}  // namespace declwords
