#pragma once
// C#'s declarations: methods, constructors, destructors, operators, local
// functions and delegates, with their attributes and modifiers, type
// parameters, where clauses, constructor initialisers and bodies (block or
// "=>"; CTypedReader.h). A parameter's attributes and its modifiers (this,
// ref, out, in, params, scoped, readonly) are left out; the text after "="
// is its default.
#include "declarations/CTypedReader.h"

class CCSharpReader : public CTypedReader {
public:
    CCSharpReader();
};
