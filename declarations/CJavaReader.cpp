/*
 * Supplies the word lists with which CTypedReader reads Java; the reading itself is all done
 * there.
 */
#include "declarations/CJavaReader.h"

namespace {

// Each list ends with nullptr because it is passed on without a count. The word synchronized is in
// two lists, as it begins a statement and also modifies a method.
const char* const kKeywords[] = {"if",     "for",  "while", "switch", "catch",  "synchronized", "try",
                                 "return", "new",  "throw", "super",  "this",   "assert",       "else",
                                 "do",     "case", "yield", "throws", "sizeof", nullptr};
const char* const kModifiers[] = {"public",       "protected", "private",  "static",    "final",
                                  "abstract",     "native",    "strictfp", "transient", "volatile",
                                  "synchronized", "default",   "sealed",   nullptr};
const char* const kParameterModifiers[] = {"final", nullptr};

}  // namespace

CJavaReader::CJavaReader()
    : CTypedReader(CodeRules::For(DeclarationSyntax::Java),
                   Words{kKeywords, kModifiers, kParameterModifiers, false}) {}
