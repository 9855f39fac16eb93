/*
 * Sets up the shared keyword reader for Kotlin: its function keywords, its continuation word, and
 * "=" as a body's beginning.
 */
#include "declarations/CKotlinReader.h"

namespace {

const char* const kNamed[] = {"fun", nullptr};
const char* const kUnnamed[] = {"constructor", nullptr};
const char* const kContinuations[] = {"where", nullptr};

}  // namespace

CKotlinReader::CKotlinReader()
    : CKeywordReader(CodeRules::For(DeclarationSyntax::Kotlin),
                     Words{kNamed, kUnnamed, kContinuations, true}) {}
