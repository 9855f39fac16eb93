#include "declarations/CDeclarationLines.h"

#include <algorithm>
#include <optional>

#include "declarations/CCodeItems.h"
#include "declarations/CDeclarationReader.h"
#include "declarations/CParameterListReader.h"
#include "declarations/DeclarationWords.h"
#include "text/TextOps.h"

CDeclarationLines::Lines CDeclarationLines::Find(const std::string& text, int line) {
    const CSourceStretch::Bounds bounds = CSourceStretch::Around(text, line, kMostLines, false);
    if (bounds.lineTooLong) return Lines{line, line};
    const CDeclarationLines stretch(text, bounds);
    return stretch.FindAt(line, bounds.lineBegin - bounds.begin, bounds.lineEnd - bounds.begin);
}

std::string CDeclarationLines::TextFrom(const std::string& text, std::size_t begin) {
    return CDeclarationReader(DeclarationSyntax::C).TextFrom(text, begin);
}

CDeclarationLines::CDeclarationLines(const std::string& text, const CSourceStretch::Bounds& bounds)
    : m_stretch(text, bounds, CodeRules()), m_code(m_stretch.Code()) {}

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
    int last = 0;
    if (oldStyleEnd) {
        last = m_stretch.LineOfCode(*oldStyleEnd - 1);
        absorbedEnd = *oldStyleEnd;
    } else {
        // The lines below the ")" that hold more of it: its ";", qualifiers, an initialiser list.
        last = m_stretch.LastLine(list->second, semicolon ? items[statement.end].end : within.second);
    }
    const int first = m_stretch.FirstLine(within.first, list->first - 1);
    const std::optional<Lines> lines = m_stretch.For(line, within.first, first, last, kMostLines);
    if (!lines) return false;
    found = *lines;
    return true;
}
