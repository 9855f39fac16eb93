#pragma once
// Kotlin's declarations: fun NAME(...), fun <T> Receiver.NAME(...), with
// annotations and modifiers in front, a return type after ":", a block or
// "=" body; secondary constructors (constructor(...)). A parameter's
// annotations, vararg, noinline, crossinline, and a constructor's val and
// var are left out.
#include "declarations/CKeywordReader.h"

class CKotlinReader : public CKeywordReader {
public:
    CKotlinReader();
};
