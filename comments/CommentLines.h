#pragma once
// Lines of a text as the recogniser reads them: their content without the
// line end, their blanks, and their columns as the engine counts them.
#include <cstddef>
#include <string>

#include "macros/LineLayout.h"

namespace recognition {

bool IsBlankOrTab(char c);

// A line without its line end; a CR is one only before the LF.
std::string LineContent(const std::string& line);
bool IsBlankLine(const std::string& line);

// The blanks and tabs right before end, no further back than begin.
std::size_t TrailingBlanksAt(const std::string& text, std::size_t end, std::size_t begin);
std::string WithoutLeadingSpaces(const std::string& text);
std::string WithoutTrailingBlanks(const std::string& text);

// The lines of the text from "from" on, counted up to the limit.
std::size_t LineCount(const std::string& text, std::size_t from, std::size_t limit);

// The start of the line that holds the byte at pos, and the end of its content.
std::size_t LineStartAt(const std::string& text, std::size_t pos);
std::size_t ContentEndAt(const std::string& text, std::size_t pos);

// The columns of the text: bytes, or display columns.
std::size_t Width(const std::string& text, layout::Measure measure);

// Where the line reaches the column, and the end of its first
// layout::kKeptPrefix characters (short of the column); false where the line
// ends first or no character begins there.
bool ColumnAt(const std::string& line, std::size_t target, layout::Measure measure, std::size_t& kept,
              std::size_t& at);

}  // namespace recognition
