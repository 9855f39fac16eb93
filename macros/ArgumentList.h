#pragma once
// The argument list of a function comment: the lines that stand in place of
// "$FUNCTIONARGUMENT$" for the arguments read from the selected declaration
// (ArgumentParser.h), each with a prompt for the argument's description.
#include <cstddef>
#include <string>
#include <vector>

#include "macros/ArgumentParser.h"

namespace arglist {

// The macro that the argument lines replace, and what replaces it when the
// declaration has no arguments.
inline constexpr char kArgumentTag[] = "$FUNCTIONARGUMENT$";
inline constexpr char kNoArguments[] = "None";

// The argument, a separator and the prompt that asks for its description:
// A + "  : " + "$ASKTOUSER" + A + "_ARGUMENT$".
std::string ArgumentEntry(const std::string& argument);

// One entry a line, each filled with spaces to (room - 5) characters and ended
// by a line feed, for a tag whose line has the given room from the tag to its
// line feed. An entry that does not fit is left out (and its argument added
// to leftOut, when given); the others keep theirs.
std::string ArgumentListText(const std::vector<std::string>& arguments, std::ptrdiff_t room,
                             std::vector<std::string>* leftOut = nullptr);

// What the argument lines of a template could not show, for a caller that
// tells the user: the engine itself writes "None" or leaves an argument out
// without a word, as the add-in does.
struct Shortfall {
    bool hasTag = false;               // the template holds "$FUNCTIONARGUMENT$"
    bool hasParameterList = false;     // the declaration has one (HasParameterList)
    std::vector<std::string> leftOut;  // arguments that got no line
};

}  // namespace arglist
