#pragma once
#include <string>

// A named parameter of a declaration, as a function comment describes it.
struct DeclaredParameter {
    // The text of its argument line and of its prompt: for C and C++ the
    // parameter without its first word (char* pszText), for the languages
    // with readers of their own its name, with the stars of Python's *args
    // and **kwargs and the dots of a JavaScript rest parameter (...rest),
    // and for a destructuring pattern the pattern ({ a, b }, (x, y)).
    std::string argument;
    std::string name;          // the name alone (a pattern as written)
    std::string type;          // as written, blanks collapsed; empty where none is written
    std::string defaultValue;  // as written, blanks collapsed; empty where there is none
};
