#include "text/TextOps.h"

namespace text {

int Find(const std::string& text, const std::string& sub, int start) {
    if (start < 0) start = 0;
    if (static_cast<std::size_t>(start) > text.size()) return -1;
    const std::size_t pos = text.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    ReplaceAll(text, from, to, result);
    return result;
}

void ReplaceAll(const std::string& text, const std::string& from, const std::string& to, std::string& out) {
    out.clear();
    if (from.empty()) {
        out = text;
        return;
    }
    std::size_t done = 0;
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, done)) {
        out.append(text, done, pos - done);
        out += to;
        done = pos + from.size();
    }
    out.append(text, done, std::string::npos);
}

std::string Mid(const std::string& text, int first, int count) {
    if (first < 0) first = 0;
    if (count <= 0 || static_cast<std::size_t>(first) >= text.size()) return std::string();
    return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string FirstLineOf(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace text
