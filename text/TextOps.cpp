/*
 * Searches, cuts and rewrites byte strings without consulting a locale, so bytes from 0x80 up pass
 * through as ordinary content. The functions share no state; the ReplaceAll that returns a string
 * runs the one that fills a buffer, and both case-blind functions rest on AsciiLower. The
 * functions that walk through lines end a line at LF and treat a CR as part of the line end only
 * directly before one.
 */
#include "text/TextOps.h"

#include <algorithm>

namespace text {

Position Find(const std::string& text, const std::string& sub, Position start) {
    if (start < 0) start = 0;
    // A start equal to the size is allowed, so an empty sub is found there: Find("ab", "", 2)
    // gives 2.
    if (static_cast<std::size_t>(start) > text.size()) return -1;
    const std::size_t pos = text.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<Position>(pos);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    ReplaceAll(text, from, to, result);
    return result;
}

bool ReplaceAll(const std::string& text, const std::string& from, const std::string& to, std::string& out,
                std::size_t limit) {
    // out must be a different string from text, from and to, because it is emptied before they are
    // read.
    out.clear();
    if (from.empty()) {
        out = text;
        return out.size() <= limit;
    }
    // done is the end of the last match in text. The search goes on in text and not in out, so a
    // replacement that contains from is not replaced again. With "aa" to "b", "aaa" matches at 0,
    // done becomes 2, and the result is "ba".
    std::size_t done = 0;
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, done)) {
        // Checked before appending, so out stays within the limit; after false it holds only the
        // part built so far.
        if (out.size() + (pos - done) + to.size() > limit) return false;
        out.append(text, done, pos - done);
        out += to;
        done = pos + from.size();
    }
    if (out.size() + (text.size() - done) > limit) return false;
    out.append(text, done, std::string::npos);
    return true;
}

std::string Mid(const std::string& text, Position first, Position count) {
    if (first < 0) first = 0;
    // substr throws for a start past the end, so such a start is answered here.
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

namespace {

// Leaves every byte outside A to Z alone, so the bytes of a UTF-8 character are never altered.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::string AsciiLowerCase(std::string text) {
    for (char& c : text) c = AsciiLower(c);
    return text;
}

// Without a line end the search gives npos, and substr then returns the whole text.
std::string FirstLineOf(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

const char* FirstLineEndOf(std::string_view text) {
    const std::size_t lineFeed = text.find('\n');
    if (lineFeed == std::string_view::npos) return "";
    return lineFeed > 0 && text[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

std::string ConvertLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            converted += lineEnd;
            // Steps over the LF of the pair, which would otherwise add a second lineEnd.
            ++i;
        } else if (text[i] == '\n') {
            converted += lineEnd;
        } else {
            converted += text[i];
        }
    }
    return converted;
}

std::string WithoutLeadingLines(const std::string& text, int lines) {
    std::size_t begin = 0;
    // A count of 0 or less returns the text unchanged; more lines than the text has gives the
    // empty text.
    for (int i = 0; i < lines && begin < text.size(); ++i) {
        const std::size_t feed = text.find('\n', begin);
        begin = feed == std::string::npos ? text.size() : feed + 1;
    }
    return text.substr(begin);
}

std::string WithoutTrailingBlanksOfLines(const std::string& text) {
    std::string stripped;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', begin);
        const std::size_t end = feed == std::string::npos ? text.size() : feed;
        std::size_t contentEnd = end;
        // The CR is set aside so that blanks before it can go: in "a \r\n" contentEnd is 2 and
        // keep becomes 1, giving "a\r\n". On a last line without LF a CR is content, and blanks
        // before it stay.
        if (feed != std::string::npos && contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
        std::size_t keep = contentEnd;
        while (keep > begin && (text[keep - 1] == ' ' || text[keep - 1] == '\t')) --keep;
        stripped.append(text, begin, keep - begin);
        stripped.append(text, contentEnd, end - contentEnd);
        if (feed == std::string::npos) return stripped;
        stripped += '\n';
        begin = feed + 1;
    }
}

std::size_t LineNumberAt(std::string_view text, std::size_t offset) {
    const std::size_t end = std::min(offset, text.size());
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    // Stops once the last LF is consumed, so "a\n" gives one line and no empty second one. Joining
    // the lines gives the text back.
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t lineFeed = text.find('\n', begin);
        const std::size_t end = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

}  // namespace text
