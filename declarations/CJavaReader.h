#pragma once
// Java's declarations: methods, constructors, records and the elements of an
// annotation type, with their annotations and modifiers, type parameters,
// throws clauses and bodies (CTypedReader.h). A parameter's annotations and
// final are left out; varargs (String... args) and arrays (int a[]) keep
// their names, and the receiver parameter (Foo this) names nothing.
#include "declarations/CTypedReader.h"

class CJavaReader : public CTypedReader {
public:
    CJavaReader();
};
