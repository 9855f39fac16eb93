#pragma once
// Byte-string operations with the exact semantics the templates rely on.
// Positions are signed byte offsets; -1 means "not found".
#include <cstddef>
#include <string>
#include <vector>
#include <string_view>

namespace text {

// A position in a text, or a count of bytes, that holds for any size.
using Position = std::ptrdiff_t;

// First occurrence of sub at or after start; -1 when none or start is past the end.
Position Find(const std::string& text, const std::string& sub, Position start = 0);

// Every non-overlapping occurrence of from (scanning from the left) becomes to;
// an empty from changes nothing.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
// The same, written into out, whose buffer the caller may keep from one call
// to the next. Stops and returns false as soon as out would pass limit bytes.
bool ReplaceAll(const std::string& text, const std::string& from, const std::string& to, std::string& out,
                std::size_t limit = static_cast<std::size_t>(-1));

// Substring of count bytes from first; negative first or count count as 0,
// and the count is cut at the end of the text.
std::string Mid(const std::string& text, Position first, Position count);

// True for space, tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c);

// Removes IsBlank characters from both ends only.
std::string Trim(const std::string& text);

// Whether the two are the same but for the letter case of ASCII letters.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text with its ASCII capitals made small letters.
std::string AsciiLowerCase(std::string text);

// The text up to its first CR or LF: what a one-line field takes of it.
std::string FirstLineOf(const std::string& text);

// The text's first line end, "\r\n" or "\n"; "" when it has none.
const char* FirstLineEndOf(std::string_view text);

// Every CR LF and every lone LF of text becomes lineEnd; a lone CR stays.
std::string ConvertLineEnds(const std::string& text, const std::string& lineEnd);

// The text without its first lines (up to LF each).
std::string WithoutLeadingLines(const std::string& text, int lines);

// The number, from 1, of the line that holds the byte at offset (the lines
// end with their LF).
std::size_t LineNumberAt(std::string_view text, std::size_t offset);

// The lines of the text, each with its LF (and a CR before it); the last
// without one where the text does not end with one. Empty for an empty text.
std::vector<std::string> LinesOf(const std::string& text);

// Every line without the spaces and tabs before its line end, as an editor strips them.
std::string WithoutTrailingBlanksOfLines(const std::string& text);

}  // namespace text
