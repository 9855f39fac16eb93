#pragma once
// Byte-string operations with the exact semantics the templates rely on.
// Positions are signed byte offsets; -1 means "not found".
#include <string>

namespace text {

// First occurrence of sub at or after start; -1 when none or start is past the end.
int Find(const std::string& text, const std::string& sub, int start = 0);

// Every non-overlapping occurrence of from (scanning from the left) becomes to;
// an empty from changes nothing.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
// The same, written into out, whose buffer the caller may keep from one call to the next.
void ReplaceAll(const std::string& text, const std::string& from, const std::string& to, std::string& out);

// Substring of count bytes from first; negative first or count count as 0,
// and the count is cut at the end of the text.
std::string Mid(const std::string& text, int first, int count);

// True for space, tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c);

// Removes IsBlank characters from both ends only.
std::string Trim(const std::string& text);

// The text up to its first CR or LF: what a one-line field takes of it.
std::string FirstLineOf(const std::string& text);

}  // namespace text
