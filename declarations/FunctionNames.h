#pragma once
// The name a declaration gives its function, for messages about it.
#include <cstddef>
#include <string>

class CCodeText;

namespace declnames {

// The name in front of the declaration's parameter list (ArgumentParser.h
// tells which group that is), with its qualifiers: Parse, CParser::Parse,
// ~CParser, operator(), operator==, operator bool. Empty when the declaration
// has no parameter list or nothing that reads as a name stands before it.
std::string FunctionNameOf(const std::string& declaration);

// The same in a code text: the name that ends before the "(" at open, read
// back no further than begin; start, when given, gets where it begins.
std::string NameBefore(const CCodeText& code, std::size_t begin, std::size_t open,
                       std::size_t* start = nullptr);

}  // namespace declnames
