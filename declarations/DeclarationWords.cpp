/*
 * Classifies single words of C and C++ source by fixed lists, by how they begin or by their
 * spelling. The predicates keep no state, look at the word alone and tell upper from lower case.
 * They overlap: const is both a type word and a type prefix, and IN both a type prefix and a
 * trailing annotation, so the order in which a caller asks can matter.
 */
#include "declarations/DeclarationWords.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace declwords {

namespace {

// N comes from the array, so these lists have no nullptr at the end; adding one would compare the
// word with a null pointer, which std::string does not allow. The comparison is by content, as one
// side is a std::string.
template <std::size_t N>
bool IsOneOf(const std::string& word, const char* const (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

const char* const kNeverParameters[] = {
    "__declspec", "_declspec",  "__attribute__", "__attribute", "alignas",       "_Alignas",
    "decltype",   "__typeof__", "__typeof",      "typeof",      "noexcept",      "throw",
    "__pragma",   "_Pragma",    "sizeof",        "alignof",     "_Alignof",      "__alignof__",
    "asm",        "__asm",      "__asm__",       "requires",    "static_assert", "_Static_assert"};

const char* const kTypeWords[] = {"void",     "bool",       "char",        "wchar_t", "char8_t", "char16_t",
                                  "char32_t", "short",      "int",         "long",    "signed",  "unsigned",
                                  "float",    "double",     "__int8",      "__int16", "__int32", "__int64",
                                  "__int128", "_Bool",      "_Complex",    "auto",    "const",   "volatile",
                                  "restrict", "__restrict", "__restrict__"};

const char* const kTrailingAnnotations[] = {"IN", "OUT", "OPTIONAL", "FAR", "NEAR", "CONST"};

const char* const kTypePrefixes[] = {"IN",    "OUT",   "OPTIONAL", "FAR",     "NEAR",
                                     "CONST", "const", "volatile", "struct",  "class",
                                     "union", "enum",  "typename", "register"};

// The older annotations, and the starts of those that go on with more words.
const char* const kOldAnnotations[] = {"__in",       "__out",      "__inout",
                                       "__reserved", "__callback", "__format_string"};
// The underscore at the end matters: __in alone as a start would also match the type __int64.
const char* const kOldAnnotationStarts[] = {"__in_", "__out_", "__inout_", "__deref_"};

const char* const kClassBodyMacros[] = {
    "Q_OBJECT", "Q_GADGET", "Q_NAMESPACE", "Q_PROPERTY",  "Q_ENUM",       "Q_ENUMS",          "Q_ENUM_NS",
    "Q_FLAG",   "Q_FLAGS",  "Q_FLAG_NS",   "Q_CLASSINFO", "Q_INTERFACES", "Q_PLUGIN_METADATA"};
const char* const kClassBodyMacroStarts[] = {"Q_DISABLE_", "Q_DECLARE_", "Q_PRIVATE_", "DECLARE_",
                                             "BEGIN_",     "END_",       "IMPLEMENT_"};

const char* const kAccessWords[] = {"public", "protected", "private", "signals",
                                    "slots",  "Q_SIGNALS", "Q_SLOTS"};

// rfind from position 0 tests the front of the word and nothing further in; a word shorter than
// start gives false.
bool StartsWith(const std::string& word, const char* start) { return word.rfind(start, 0) == 0; }

template <std::size_t N>
bool StartsWithOneOf(const std::string& word, const char* const (&starts)[N]) {
    return std::any_of(std::begin(starts), std::end(starts),
                       [&word](const char* start) { return StartsWith(word, start); });
}

}  // namespace

bool NeverTakesParameters(const std::string& word) { return IsOneOf(word, kNeverParameters); }

bool IsTypeWord(const std::string& word) { return IsOneOf(word, kTypeWords); }

bool IsTrailingAnnotation(const std::string& word) { return IsOneOf(word, kTrailingAnnotations); }

bool IsTypePrefix(const std::string& word) {
    return IsOneOf(word, kTypePrefixes) || IsSourceAnnotation(word);
}

// The length is checked first, so that front, back and word[1] exist even when the word passed in
// is empty; four is the length of _In_. The older annotations begin with two underscores, so they
// fail the capital test and reach the lists at the end.
bool IsSourceAnnotation(const std::string& word) {
    // _In_, _Outptr_result_maybenull_, _COM_Outptr_: "_", a capital, letters
    // and underscores, "_".
    if (word.size() >= 4 && word.front() == '_' && std::isupper(static_cast<unsigned char>(word[1])) &&
        word.back() == '_') {
        return std::all_of(word.begin(), word.end(),
                           [](char c) { return c == '_' || std::isalpha(static_cast<unsigned char>(c)); });
    }
    return IsOneOf(word, kOldAnnotations) || StartsWithOneOf(word, kOldAnnotationStarts);
}

bool IsClassBodyMacro(const std::string& word) {
    return IsOneOf(word, kClassBodyMacros) || StartsWithOneOf(word, kClassBodyMacroStarts);
}

bool IsAccessWord(const std::string& word) { return IsOneOf(word, kAccessWords); }

// True for capitals, digits and underscores with at least one capital, and for whatever ends in
// "_": MY_API2 and foo_ pass, Foo fails at its first small letter, and _12 fails for want of a
// capital.
bool IsMacroLooking(const std::string& word) {
    if (word.empty()) return false;
    if (word.back() == '_') return true;
    bool capital = false;
    for (const char c : word) {
        // isupper and isdigit are undefined for a negative char, which a byte above 127 can be.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isupper(u)) {
            capital = true;
        } else if (!std::isdigit(u) && c != '_') {
            return false;
        }
    }
    return capital;
}

}  // namespace declwords
