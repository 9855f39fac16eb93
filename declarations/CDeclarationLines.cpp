#include "declarations/CDeclarationLines.h"

#include <algorithm>
#include <optional>

#include "declarations/CCodeItems.h"
#include "declarations/CParameterListReader.h"
#include "declarations/DeclarationWords.h"
#include "text/TextOps.h"

namespace {

// The most read above and below the line, and the longest line read: so
// that a document of one huge line costs no more than a declaration would.
const std::size_t kMostBytes = 256 * 1024;

std::size_t StartOfLine(const std::string& text, int line) {
    std::size_t at = 0;
    for (int current = 1; current < line; ++current) {
        at = text.find('\n', at);
        if (at == std::string::npos) return text.size();
        ++at;
    }
    return at;
}

std::size_t EndOfLine(const std::string& text, std::size_t at) {
    const std::size_t feed = text.find('\n', at);
    return feed == std::string::npos ? text.size() : feed + 1;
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
    if (begin < floor) begin = std::min(EndOfLine(text, floor), lineBegin);
    // Not inside a preprocessor line that a backslash continues.
    while (begin < lineBegin && ContinuesAbove(text, begin)) begin = EndOfLine(text, begin);
    const std::size_t close = text.find("*/", begin);
    if (begin > 0 && close < lineBegin && text.find("/*", begin) > close) begin = close + 2;
    return begin;
}

std::size_t StretchEnd(const std::string& text, std::size_t lineEnd, int lines) {
    const std::size_t ceiling = std::min(text.size(), lineEnd + kMostBytes);
    std::size_t end = lineEnd;
    for (int i = 0; i < lines && end < ceiling; ++i) end = EndOfLine(text, end);
    return std::min(end, ceiling);
}

}  // namespace

CDeclarationLines::Lines CDeclarationLines::Find(const std::string& text, int line) {
    const std::size_t lineBegin = StartOfLine(text, line);
    const std::size_t lineEnd = EndOfLine(text, lineBegin);
    if (lineEnd - lineBegin > kMostBytes) return Lines{line, line};
    const std::size_t begin = StretchBegin(text, lineBegin, kMostLines);
    const std::size_t end = StretchEnd(text, lineEnd, kMostLines);
    const int firstLine =
        line - static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                           text.begin() + static_cast<std::ptrdiff_t>(lineBegin), '\n'));
    const CDeclarationLines stretch(text, begin, end, firstLine);
    return stretch.FindAt(line, lineBegin - begin, lineEnd - begin);
}

std::string CDeclarationLines::TextFrom(const std::string& text, std::size_t begin) {
    if (begin >= text.size()) return std::string();
    const int line = static_cast<int>(text::LineNumberAt(text, begin));
    const Lines lines = Find(text, line);
    std::size_t end = begin;
    for (int at = line; at <= std::max(lines.last, line); ++at) end = EndOfLine(text, end);
    return text.substr(begin, end - begin);
}

CDeclarationLines::CDeclarationLines(const std::string& text, std::size_t begin, std::size_t end,
                                     int firstLine)
    : m_code(text.substr(begin, end - begin)), m_firstLine(firstLine) {
    for (std::size_t start = begin; start < end || start == begin;) {
        const std::size_t lineEnd = std::min(EndOfLine(text, start), end);
        std::size_t first = start;
        while (first < lineEnd && text::IsBlank(text[first])) ++first;
        m_breaks.push_back(first == lineEnd || text[first] == '#');
        if (lineEnd == end) break;
        m_lineStarts.push_back(lineEnd - begin);
        start = lineEnd;
    }
}

// The line's declaration among the statements of the innermost braces that
// hold the whole line, where it is found by its lines.
CDeclarationLines::Lines CDeclarationLines::FindAt(int line, std::size_t lineBegin,
                                                   std::size_t lineEnd) const {
    const std::size_t codeBegin = m_code.CodeOffset(lineBegin);
    const std::size_t codeEnd = m_code.CodeOffset(lineEnd);
    std::size_t levelBegin = 0, levelEnd = m_code.Code().size();
    for (;;) {
        const CCodeItems items(m_code, levelBegin, levelEnd);
        bool inner = false;
        for (std::size_t i = 0; i < items.Size() && !inner; ++i) {
            if (!items.IsGroup(i, '{') || items[i].begin >= codeBegin || items[i].end <= codeEnd) continue;
            levelBegin = items[i].begin + 1;
            levelEnd = items[i].end - 1;
            inner = true;
        }
        if (inner) continue;
        std::size_t absorbedEnd = 0;  // the old-style parameter declarations of a statement
        for (const Statement& statement : StatementsOf(items)) {
            if (statement.begin < items.Size() && items[statement.begin].begin < absorbedEnd) continue;
            Lines found;
            if (Declares(items, statement, levelEnd, line, found, absorbedEnd)) return found;
        }
        return Lines{line, line};
    }
}

// The statements of a level, each ended by a ";", a brace, a bracket that
// closes what the level is inside, a ":" of a label (public:, case 1:, a
// ":" before any "("), or a macro that stands alone in a class (Q_OBJECT,
// DECLARE_MESSAGE_MAP()).
std::vector<CDeclarationLines::Statement> CDeclarationLines::StatementsOf(const CCodeItems& items) const {
    std::vector<Statement> statements;
    std::size_t begin = 0;
    bool sawGroup = false;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (items.IsWordChar(i) && (i == 0 || !items.IsWordChar(i - 1))) {
            const std::size_t wordEnd = items.WordEnd(i, items.Size());
            if (declwords::IsClassBodyMacro(items.Text(i, wordEnd))) {
                const std::size_t next = items.SkipBlanks(wordEnd, items.Size());
                statements.push_back(Statement{begin, i});
                begin = next < items.Size() && items.IsGroup(next, '(') ? next + 1 : wordEnd;
                i = begin - 1;
                sawGroup = false;
                continue;
            }
        }
        const bool colon = items.IsChar(i, ':') && !(i > 0 && items.IsChar(i - 1, ':')) &&
                           !(i + 1 < items.Size() && items.IsChar(i + 1, ':'));
        const bool label = colon && (!sawGroup || declwords::IsAccessWord(items.WordBefore(i)));
        const bool ends = label || items.IsChar(i, ';') || items.IsGroup(i, '{') || items.IsChar(i, '{') ||
                          items.IsChar(i, '}') || items.IsChar(i, ')') || items.IsChar(i, ']');
        sawGroup = sawGroup || items.IsGroup(i, '(');
        if (!ends) continue;
        statements.push_back(Statement{begin, i});
        begin = i + 1;
        sawGroup = false;
    }
    statements.push_back(Statement{begin, items.Size()});
    return statements;
}

// Whether the statement is a declaration with a parameter list that holds
// the line; found is then its lines. A statement whose parameter list is one
// of names only takes the declarations after it up to absorbedEnd.
bool CDeclarationLines::Declares(const CCodeItems& items, const Statement& statement, std::size_t levelEnd,
                                 int line, Lines& found, std::size_t& absorbedEnd) const {
    const std::size_t begin = items.SkipBlanks(statement.begin, statement.end);
    const std::size_t end = items.SkipBlanksBack(statement.end, begin);
    if (begin == end) return false;
    const CParameterListReader reader(m_code);
    const CParameterListReader::Range within{items[begin].begin, items[end - 1].end};
    const std::optional<CParameterListReader::Range> list = reader.Find(within);
    if (!list) return false;

    const bool semicolon = statement.end < items.Size() && items.IsChar(statement.end, ';');
    const std::optional<std::size_t> oldStyleEnd =
        semicolon ? reader.OldStyleEnd(*list, {within.first, levelEnd}) : std::nullopt;
    int last = LineOfCode(list->second);
    if (oldStyleEnd) {
        last = LineOfCode(*oldStyleEnd - 1);
        absorbedEnd = *oldStyleEnd;
    } else {
        // The lines below the ")" that hold more of it: its ";", qualifiers, an initialiser list.
        const std::vector<bool> below =
            LinesWithCode(list->second + 1, semicolon ? items[statement.end].end : within.second);
        while (Holds(below, last + 1)) ++last;
    }
    const std::vector<bool> above = LinesWithCode(within.first, list->first - 1);
    int first = LineOfCode(list->first - 1);
    while (Holds(above, first - 1)) --first;
    if (line < LineOfCode(within.first) || line > last) return false;
    // Above a comment between the return type and the name the line still
    // gives the declaration, above a blank or preprocessor line it does not.
    bool parted = false;
    for (int between = line; between < first; ++between) parted = parted || Holds(m_breaks, between);
    found = parted || last - first + 1 > kMostLines ? Lines{line, line} : Lines{first, last};
    return true;
}

// Which lines of the stretch hold code of [begin, end) other than blanks.
std::vector<bool> CDeclarationLines::LinesWithCode(std::size_t begin, std::size_t end) const {
    std::vector<bool> holds(m_lineStarts.size() + 1, false);
    for (std::size_t p = begin; p < end; ++p) {
        if (!text::IsBlank(m_code.At(p))) holds[static_cast<std::size_t>(LineOfCode(p) - m_firstLine)] = true;
    }
    return holds;
}

bool CDeclarationLines::Holds(const std::vector<bool>& lines, int line) const {
    const int index = line - m_firstLine;
    return index >= 0 && index < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(index)];
}

int CDeclarationLines::LineOfCode(std::size_t pos) const {
    const std::size_t offset = m_code.SourceOffset(pos);
    return m_firstLine + static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) -
                                          m_lineStarts.begin());
}
