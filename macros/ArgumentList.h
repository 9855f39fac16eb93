#pragma once
// The argument list of a function comment: the arguments read from the
// selected declaration, and the lines that stand for them in place of
// "$FUNCTIONARGUMENT$", each with a prompt for the argument's description.
#include <string>
#include <vector>

namespace arglist {

// The macro that the argument lines replace, and what replaces it when the
// declaration has no arguments.
inline constexpr char kArgumentTag[] = "$FUNCTIONARGUMENT$";
inline constexpr char kNoArguments[] = "None";

// The parameters between the first "(" and its matching ")", cut at the commas
// outside brackets, each without its first word and with its blanks collapsed;
// a parameter of one word gives nothing.
std::vector<std::string> ParseArguments(const std::string& declaration);

// The argument, a separator and the prompt that asks for its description:
// A + "  : " + "$ASKTOUSER" + A + "_ARGUMENT$".
std::string ArgumentEntry(const std::string& argument);

// One entry a line, each filled with spaces to (room - 5) characters and ended
// by a line feed, for a tag whose line has the given room from the tag to its
// line feed. An entry that does not fit is left out; the others keep theirs.
std::string ArgumentListText(const std::vector<std::string>& arguments, int room);

}  // namespace arglist
