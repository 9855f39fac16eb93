#include "declarations/CSourceStretch.h"

#include <algorithm>

#include "text/TextOps.h"

namespace {

// The most read above and below the line, and the longest line read.
const std::size_t kMostBytes = 256 * 1024;
// Above the line, the most read from the start of the text instead.
const std::size_t kMostFromStart = 1024 * 1024;

std::size_t StartOfLine(const std::string& text, int line) {
    std::size_t at = 0;
    for (int current = 1; current < line; ++current) {
        at = text.find('\n', at);
        if (at == std::string::npos) return text.size();
        ++at;
    }
    return at;
}

// Whether the line that starts at begin goes on from the line above, whose
// line end a backslash splices away.
bool ContinuesAbove(const std::string& text, std::size_t begin) {
    if (begin < 2 || text[begin - 1] != '\n') return false;
    std::size_t end = begin - 1;
    if (text[end - 1] == '\r') --end;
    return end > 0 && text[end - 1] == '\\';
}

// Where the stretch read begins: lines above the line at lineBegin, at the
// start of a line where the byte limit allows, after the end of a comment or
// a continued preprocessor line that the stretch would begin inside.
std::size_t StretchBegin(const std::string& text, std::size_t lineBegin, int lines) {
    const std::size_t floor = lineBegin > kMostBytes ? lineBegin - kMostBytes : 0;
    std::size_t begin = lineBegin;
    for (int i = 0; i < lines && begin > floor; ++i) {
        const std::size_t feed = begin >= 2 ? text.rfind('\n', begin - 2) : std::string::npos;
        begin = feed == std::string::npos ? 0 : feed + 1;
    }
    if (begin < floor) begin = std::min(CSourceStretch::EndOfLine(text, floor), lineBegin);
    // Not inside a preprocessor line that a backslash continues.
    while (begin < lineBegin && ContinuesAbove(text, begin)) begin = CSourceStretch::EndOfLine(text, begin);
    const std::size_t close = text.find("*/", begin);
    if (begin > 0 && close < lineBegin && text.find("/*", begin) > close) begin = close + 2;
    return begin;
}

std::size_t StretchEnd(const std::string& text, std::size_t lineEnd, int lines) {
    const std::size_t ceiling = std::min(text.size(), lineEnd + kMostBytes);
    std::size_t end = lineEnd;
    for (int i = 0; i < lines && end < ceiling; ++i) end = CSourceStretch::EndOfLine(text, end);
    return std::min(end, ceiling);
}

}  // namespace

std::size_t CSourceStretch::EndOfLine(const std::string& text, std::size_t at) {
    const std::size_t feed = text.find('\n', at);
    return feed == std::string::npos ? text.size() : feed + 1;
}

CSourceStretch::Bounds CSourceStretch::Around(const std::string& text, int line, int lines,
                                              bool fromTextStart) {
    Bounds bounds;
    bounds.lineBegin = StartOfLine(text, line);
    bounds.lineEnd = EndOfLine(text, bounds.lineBegin);
    bounds.lineTooLong = bounds.lineEnd - bounds.lineBegin > kMostBytes;
    bounds.begin =
        fromTextStart && bounds.lineBegin <= kMostFromStart ? 0 : StretchBegin(text, bounds.lineBegin, lines);
    bounds.end = StretchEnd(text, bounds.lineEnd, lines);
    bounds.firstLine = line - static_cast<int>(std::count(
                                  text.begin() + static_cast<std::ptrdiff_t>(bounds.begin),
                                  text.begin() + static_cast<std::ptrdiff_t>(bounds.lineBegin), '\n'));
    return bounds;
}

CSourceStretch::CSourceStretch(const std::string& text, const Bounds& bounds, const CodeRules& rules)
    : m_code(text.substr(bounds.begin, bounds.end - bounds.begin), rules), m_firstLine(bounds.firstLine) {
    const std::size_t begin = bounds.begin, end = bounds.end;
    for (std::size_t start = begin; start < end || start == begin;) {
        const std::size_t lineEnd = std::min(EndOfLine(text, start), end);
        std::size_t first = start;
        while (first < lineEnd && text::IsBlank(text[first])) ++first;
        m_breaks.push_back(first == lineEnd || (rules.preprocessorLines && text[first] == '#'));
        if (lineEnd == end) break;
        m_lineStarts.push_back(lineEnd - begin);
        start = lineEnd;
    }
}

int CSourceStretch::FirstLine(std::size_t begin, std::size_t open) const {
    const std::vector<bool> above = LinesWithCode(begin, open);
    int first = LineOfCode(open);
    while (Holds(above, first - 1)) --first;
    return first;
}

int CSourceStretch::LastLine(std::size_t close, std::size_t end) const {
    const std::vector<bool> below = LinesWithCode(close + 1, end);
    int last = LineOfCode(close);
    while (Holds(below, last + 1)) ++last;
    return last;
}

std::optional<LineSpan> CSourceStretch::For(int line, std::size_t begin, int first, int last,
                                            int mostLines) const {
    if (line < LineOfCode(begin) || line > last) return std::nullopt;
    // Above a comment between the return type and the name the line still
    // gives the declaration, above a blank or preprocessor line it does not.
    bool parted = false;
    for (int between = line; between < first; ++between) parted = parted || Holds(m_breaks, between);
    return parted || last - first + 1 > mostLines ? LineSpan{line, line} : LineSpan{first, last};
}

// Which lines of the stretch hold code of [begin, end) other than blanks.
std::vector<bool> CSourceStretch::LinesWithCode(std::size_t begin, std::size_t end) const {
    std::vector<bool> holds(m_lineStarts.size() + 1, false);
    for (std::size_t p = begin; p < end; ++p) {
        if (!text::IsBlank(m_code.At(p))) holds[static_cast<std::size_t>(LineOfCode(p) - m_firstLine)] = true;
    }
    return holds;
}

bool CSourceStretch::Holds(const std::vector<bool>& lines, int line) const {
    const int index = line - m_firstLine;
    return index >= 0 && index < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(index)];
}

int CSourceStretch::LineOfCode(std::size_t pos) const {
    const std::size_t offset = m_code.SourceOffset(pos);
    return m_firstLine + static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) -
                                          m_lineStarts.begin());
}
