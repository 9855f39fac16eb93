/*
 * Sets up CKeywordReader for Swift with the lexical rules of that syntax and three word lists,
 * each ended by nullptr.
 */
#include "declarations/CSwiftReader.h"

namespace {

const char* const kNamed[] = {"func", nullptr};
const char* const kUnnamed[] = {"init", "subscript", nullptr};
const char* const kContinuations[] = {"where", "throws", "rethrows", "async", nullptr};

}  // namespace

CSwiftReader::CSwiftReader()
    : CKeywordReader(CodeRules::For(DeclarationSyntax::Swift),
                     Words{kNamed, kUnnamed, kContinuations, false}) {}
