#pragma once
// What check and update --all tell on standard error, in their shared words.
#include <cstddef>
#include <string>
#include <vector>

namespace treemessages {

// "tavelin: message", its control bytes shown as escapes, and a line feed.
void Tell(const std::string& message);

// "1 file", "3 files".
std::string Counted(std::size_t count, const char* one, const char* many);

// 'a', 'b', 'c'.
std::string Quoted(const std::vector<std::string>& texts);

}  // namespace treemessages
