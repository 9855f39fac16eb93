/*
 * Sets up the shared typed-declaration reader for C#: the constructor hands CTypedReader the C#
 * code rules and three word lists, and adds no reading logic of its own.
 */
#include "declarations/CCSharpReader.h"

namespace {

// The nullptr ends the list, as in the two below, so a new word goes before it.
const char* const kKeywords[] = {"if",      "for",   "foreach", "while",      "switch", "catch",  "using",
                                 "lock",    "fixed", "checked", "unchecked",  "nameof", "typeof", "sizeof",
                                 "default", "when",  "return",  "new",        "throw",  "base",   "this",
                                 "else",    "do",    "case",    "yield",      "await",  "is",     "as",
                                 "in",      "out",   "ref",     "stackalloc", "where",  "get",    "set",
                                 "init",    "add",   "remove",  nullptr};
const char* const kModifiers[] = {"public", "protected", "private",  "internal", "static",
                                  "sealed", "override",  "virtual",  "abstract", "extern",
                                  "unsafe", "async",     "partial",  "readonly", "required",
                                  "file",   "implicit",  "explicit", nullptr};
// Some words stand in more than one list: readonly is also a modifier, and this, ref, out and in
// are also keywords.
const char* const kParameterModifiers[] = {"this",   "ref",    "out",      "in",
                                           "params", "scoped", "readonly", nullptr};

}  // namespace

CCSharpReader::CCSharpReader()
    : CTypedReader(CodeRules::For(DeclarationSyntax::CSharp),
                   Words{kKeywords, kModifiers, kParameterModifiers, true}) {}
