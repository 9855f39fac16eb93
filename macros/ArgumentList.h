#pragma once
// The argument list of a function comment: the lines that stand in place of
// "$FUNCTIONARGUMENT$" for the arguments read from the selected declaration
// (ArgumentParser.h), each with a prompt for the argument's description.
#include <cstddef>
#include <string>
#include <vector>

#include "declarations/ArgumentParser.h"
#include "macros/CLabelledPrompts.h"
#include "macros/LineLayout.h"

namespace arglist {

// The macro that the argument lines replace, and what replaces it when the
// declaration has no arguments.
inline constexpr char kArgumentTag[] = "$FUNCTIONARGUMENT$";
inline constexpr char kNoArguments[] = "None";

// The argument, a separator and the prompt that asks for its description:
// A + "  : " + "$ASKTOUSER" + A + "_ARGUMENT$".
std::string ArgumentEntry(const std::string& argument);
// What the prompt of the argument asks for: A + "_ARGUMENT".
std::string PromptTextFor(const std::string& argument);

// The template with its argument lines, and the labelled prompts they hold.
struct ArgumentLines {
    std::string text;
    CLabelledPrompts labelledPrompts;
};

// The argument lines, laid as follows; every argument gets its line.
//
// Each line that holds the tag gets the list: the first entry in the tag's
// place (every tag of the line becomes that entry, padded), each further entry
// on a continuation line below it (the line's first three characters, blanks,
// the entry from the tag's column on, the line's last five characters), then
// one blank continuation line. An entry is filled with spaces to the tag's
// room less five: the room is the distance from the tag to the line feed, and
// the last five characters of the line are its right margin.
//
// Lengths count as the context counts them: bytes, or the display columns of
// UTF-8 text.
//
// An argument whose entry fits the room of every line that holds the tag
// (its length and five at most the room) and whose text holds no "$" keeps
// its entry, as ArgumentEntry writes it. Any other argument stands there as
// a placeholder token instead, asked with the same prompt text, in the same
// place in text order. Its answer goes in after the label A + "  : "
// (LayLabelledIntoLineGroups, LineLayout.h): padded where it fits the room
// left after the label, otherwise cut into pieces of that width, each on a
// continuation line under the answer's first column, as the line pass cuts
// any long value; where the label leaves fewer than 12 columns and the
// answer is wider than that, it starts on the next line instead, four
// columns further in than the argument. Only a label that alone reaches the right margin makes its line
// grow past the border. So the line reads as the entry would with the answer
// in it. The same prompt text has one placeholder, asked once.
// Placeholder tokens have at most 13 characters for the first several thousand
// arguments (the narrowest room, 18, less five); more would be cut.
//
// A tag with no line feed after it (on the last line) has no right border:
// every argument has a placeholder, the entries are not padded, and each goes on
// a line of its own (no blank line after them), indented to the tag's column;
// the answers go in as they are.
//
// Without arguments every tag becomes "None", padded. No reserved text holds
// the start of a placeholder token ("$ASKTOUSER" and one of the marker
// characters), and no user macro name holds a marker; where no marker is
// left, every argument keeps its entry.
ArgumentLines LayArgumentLines(const std::string& templateText, const std::vector<std::string>& arguments,
                               const std::vector<const std::string*>& reserved,
                               const std::vector<std::string>& macroNames,
                               const layout::Context& context = layout::Context());

// The argument lines with each placeholder written out as its argument's entry
// (taking up the spaces after it before the right margin, pushing the margin
// where they are too few), without the "$" that a prompt token cannot hold:
// the text that asks the same prompts without the placeholders.
std::string WithEntriesWrittenOut(const ArgumentLines& lines,
                                  const layout::Context& context = layout::Context());

}  // namespace arglist
