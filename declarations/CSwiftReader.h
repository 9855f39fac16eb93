#pragma once
// Swift's declarations: func NAME<T: P>(...) (an operator's symbols for its
// name too), init(...), init?(...) and subscript(...), with attributes and
// modifiers in front, then async, throws, rethrows, "-> R" and where, up to
// the body or, in a protocol, the line's end. A parameter is its argument
// label and its name, or the name alone: "from hometown: String" names
// hometown, "_ x: Int" names x; "_" for the name names nothing.
#include "declarations/CKeywordReader.h"

class CSwiftReader : public CKeywordReader {
public:
    CSwiftReader();
};
