#include "comments/CommentLines.h"

#include <algorithm>

#include "text/DisplayWidth.h"

namespace recognition {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string LineContent(const std::string& line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n') {
        --end;
        if (end > 0 && line[end - 1] == '\r') --end;
    }
    return line.substr(0, end);
}

bool IsBlankLine(const std::string& line) {
    const std::string content = LineContent(line);
    return std::all_of(content.begin(), content.end(), IsBlankOrTab);
}

std::size_t TrailingBlanksAt(const std::string& text, std::size_t end, std::size_t begin) {
    std::size_t count = 0;
    while (end - count > begin && IsBlankOrTab(text[end - count - 1])) ++count;
    return count;
}

std::string WithoutLeadingSpaces(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    return text.substr(begin);
}

std::string WithoutTrailingBlanks(const std::string& text) {
    return text.substr(0, text.size() - TrailingBlanksAt(text, text.size(), 0));
}

std::size_t LineCount(const std::string& text, std::size_t from, std::size_t limit) {
    std::size_t count = 0;
    std::size_t at = from;
    while (at < text.size() && count < limit) {
        ++count;
        const std::size_t feed = text.find('\n', at);
        if (feed == std::string::npos) break;
        at = feed + 1;
    }
    return count;
}

std::size_t LineStartAt(const std::string& text, std::size_t pos) {
    if (pos == 0) return 0;
    const std::size_t feed = text.rfind('\n', pos - 1);
    return feed == std::string::npos ? 0 : feed + 1;
}

std::size_t ContentEndAt(const std::string& text, std::size_t pos) {
    const std::size_t feed = text.find('\n', pos);
    std::size_t end = feed == std::string::npos ? text.size() : feed;
    if (feed != std::string::npos && end > pos && text[end - 1] == '\r') --end;
    return end;
}

std::size_t Width(const std::string& text, layout::Measure measure) {
    if (measure == layout::Measure::Bytes) return text.size();
    return static_cast<std::size_t>(text::DisplayWidth(text).value);
}

bool ColumnAt(const std::string& line, std::size_t target, layout::Measure measure, std::size_t& kept,
              std::size_t& at) {
    std::size_t width = 0;
    std::size_t characters = 0;
    at = 0;
    kept = 0;
    while (at < line.size() && width < target) {
        std::size_t bytes = 1;
        std::size_t columns = 1;
        if (measure == layout::Measure::DisplayColumns) {
            text::ColumnCount count;
            bytes = text::CharacterAt(line, at, count);
            columns = static_cast<std::size_t>(count.value);
        }
        at += bytes;
        width += columns;
        if (++characters <= static_cast<std::size_t>(layout::kKeptPrefix)) kept = at;
    }
    return width == target && at < line.size();
}

}  // namespace recognition
