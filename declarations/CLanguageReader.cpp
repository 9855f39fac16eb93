/*
 * Turns the text of a declaration into its parameters, and a line of a document into the lines of
 * the declaration there. Both ways go through AllHeads, which walks every bracket level and asks
 * the language's HeadsOf for the declarations on it. Parameters then takes the list of the first
 * head, cuts it at its commas and hands each piece to ParameterOf, while LinesAt looks for the
 * first head whose lines hold the given one. Heads hold byte positions of the code, whereas the
 * static helpers work on item indexes of one level, so the two must not be mixed.
 */
#include "declarations/CLanguageReader.h"

#include <algorithm>

#include "declarations/CSourceStretch.h"
#include "text/TextOps.h"

namespace {

// The pieces of a list: its items cut at the commas of its level.
std::vector<CLanguageReader::Range> PiecesOf(const CCodeItems& list) {
    // The loop runs one step past the last item so that the end closes the last piece: a,b gives
    // [0, 1) and [2, 3). An empty list gives one empty piece, which ParametersOf drops.
    std::vector<CLanguageReader::Range> pieces;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= list.Size(); ++i) {
        if (i < list.Size() && !list.IsChar(i, ',')) continue;
        pieces.emplace_back(begin, i);
        begin = i + 1;
    }
    return pieces;
}

}  // namespace

std::vector<DeclaredParameter> CLanguageReader::Parameters(const std::string& declaration) const {
    const CCodeText code(declaration, m_rules);
    const std::optional<Range> list = ListOf(code);
    if (!list) return std::vector<DeclaredParameter>();
    const CCodeItems items(code, list->first, list->second);
    return ParametersOf(items, PiecesOf(items));
}

bool CLanguageReader::HasParameterList(const std::string& declaration) const {
    return ListOf(CCodeText(declaration, m_rules)).has_value();
}

// The first declaration's list, else the first "(" group of the top level.
std::optional<CLanguageReader::Range> CLanguageReader::ListOf(const CCodeText& code) const {
    const std::vector<Head> heads = AllHeads(code);
    if (!heads.empty()) {
        const Head& head = heads.front();
        if (head.close + 1 == head.open) return Range{head.open, head.open};  // WithoutList
        if (code.At(head.open) == '(' && code.At(head.close) == ')') return Range{head.open + 1, head.close};
        // A lone parameter x at byte 4 has open and close both 4, and gives [4, 5).
        return Range{head.open, head.close + 1};
    }
    const CCodeItems items(code, 0, code.Code().size());
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (items.IsGroup(i, '(')) return Range{items[i].begin + 1, items[i].end - 1};
    }
    return std::nullopt;
}

LineSpan CLanguageReader::LinesAt(const std::string& text, int line) const {
    const CSourceStretch::Bounds bounds = CSourceStretch::Around(text, line, kMostLines, true);
    if (bounds.lineTooLong) return LineSpan{line, line};
    const CSourceStretch stretch(text, bounds, m_rules);
    // Heads come in order of their first byte, so a declaration is tried before one that stands
    // inside its parameter list.
    for (const Head& head : AllHeads(stretch.Code())) {
        // Its last line is at most that of its last byte.
        const std::size_t lastByte = std::max(head.close, head.end - 1);
        if (line < stretch.LineOfCode(head.begin) || line > stretch.LineOfCode(lastByte)) continue;
        const int first = stretch.FirstLine(head.begin, head.open);
        const int last = stretch.LastLine(head.close, head.end);
        const std::optional<LineSpan> lines = stretch.For(line, head.begin, first, last, kMostLines);
        if (lines) return *lines;
    }
    return LineSpan{line, line};
}

// Every level of the code, each read once: linear in the code, and without
// a call for each level, so that brackets nested thousands deep cost no stack.
std::vector<CLanguageReader::Head> CLanguageReader::AllHeads(const CCodeText& code) const {
    std::vector<Head> heads;
    std::vector<Range> levels{{0, code.Code().size()}};
    while (!levels.empty()) {
        const Range level = levels.back();
        levels.pop_back();
        const CCodeItems items(code, level.first, level.second);
        HeadsOf(items, heads);
        for (std::size_t i = items.Size(); i-- > 0;) {
            if (items[i].kind == CCodeItems::Item::Kind::Group)
                levels.emplace_back(items[i].begin + 1, items[i].end - 1);
        }
    }
    // A level's heads are all added before those of its groups, so one inside an early bracket
    // follows a later one outside it until sorted. ListOf relies on this order for the first
    // declaration. Heads with the same first byte keep the outer level first.
    std::stable_sort(heads.begin(), heads.end(),
                     [](const Head& a, const Head& b) { return a.begin < b.begin; });
    return heads;
}

std::vector<DeclaredParameter> CLanguageReader::ParametersOf(const CCodeItems& list,
                                                             const std::vector<Range>& pieces) const {
    std::vector<DeclaredParameter> parameters;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::size_t begin = list.SkipBlanks(pieces[k].first, pieces[k].second);
        const std::size_t end = list.SkipBlanksBack(pieces[k].second, begin);
        // Blank pieces come from () and from a comma at the end: "a, b," has a third piece with
        // nothing in it.
        if (begin == end) continue;
        std::optional<DeclaredParameter> parameter = ParameterOf(list, begin, end, k == 0);
        if (parameter) parameters.push_back(std::move(*parameter));
    }
    return parameters;
}

std::optional<DeclaredParameter> CLanguageReader::ParameterOf(const CCodeItems&, std::size_t, std::size_t,
                                                              bool) const {
    return std::nullopt;
}

bool CLanguageReader::Holds(const char* const* words, const std::string& word) {
    for (; *words != nullptr; ++words) {
        if (word == *words) return true;
    }
    return false;
}

bool CLanguageReader::StartsWord(const CCodeItems& items, std::size_t i) {
    return i < items.Size() && items.IsWordChar(i) && (i == 0 || !items.IsWordChar(i - 1));
}

// Empty inside a word, so a scan that tries every item meets each word once, at its start, and
// never takes the end of a longer one for a keyword.
std::string CLanguageReader::WordAt(const CCodeItems& items, std::size_t i) {
    if (i >= items.Size() || !StartsWord(items, i)) return std::string();
    return items.Text(i, items.WordEnd(i, items.Size()));
}

std::optional<std::size_t> CLanguageReader::DefaultAt(const CCodeItems& items, std::size_t begin,
                                                      std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        if (!items.IsChar(i, '=')) continue;
        // In a == b the first "=" joins the next, and both are passed over at once; in a >= b the
        // "=" joins the character before it. Only an "=" with neither neighbour, as in a = 1, is
        // returned.
        const bool joinsNext = i + 1 < end && (items.IsChar(i + 1, '=') || items.IsChar(i + 1, '>'));
        const bool joinsPrevious =
            i > begin && (items.IsChar(i - 1, '=') || items.IsChar(i - 1, '<') || items.IsChar(i - 1, '>') ||
                          items.IsChar(i - 1, '!') || items.IsChar(i - 1, ':'));
        if (!joinsNext && !joinsPrevious) return i;
        if (joinsNext) ++i;
    }
    return std::nullopt;
}

std::optional<std::size_t> CLanguageReader::ColonAt(const CCodeItems& items, std::size_t begin,
                                                    std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        if (!items.IsChar(i, ':')) continue;
        // Both colons of a "::" are stepped over, so that the second is not taken for a lone one:
        // in a::b: T the result is the colon before T.
        if (i + 1 < end && items.IsChar(i + 1, ':')) {
            ++i;
            continue;
        }
        return i;
    }
    return std::nullopt;
}

std::string CLanguageReader::TextOf(const CCodeItems& items, std::size_t begin, std::size_t end) {
    if (begin >= end) return std::string();
    return items.Code().Collapsed(items[begin].begin, items[end - 1].end);
}

std::string CLanguageReader::BackquotedName(const CCodeItems& items, std::size_t i) {
    const CCodeItems::Item& item = items[i];
    if (item.kind != CCodeItems::Item::Kind::Literal || items.Code().At(item.begin) != '`')
        return std::string();
    const std::string quoted = items.Code().Collapsed(item.begin, item.end);
    // A literal may lack its closing quote; then only the opening one is cut. `in` has 4
    // characters and gives the 2 from index 1.
    const bool closed = quoted.size() >= 2 && quoted.back() == '`';
    return text::Trim(quoted.substr(1, quoted.size() - (closed ? 2 : 1)));
}

std::size_t CLanguageReader::RunEnd(const CCodeItems& items, std::size_t begin, std::size_t end) {
    while (begin < end && items[begin].kind == CCodeItems::Item::Kind::Char && !items.IsBlank(begin)) ++begin;
    return begin;
}

// Runs in two passes: starts first holds the index where each line begins, then that of its first
// non-blank item. Only line feeds at this level count, so code after a bracket group that spans
// lines shares the line on which the group opened.
std::vector<std::size_t> CLanguageReader::LineStarts(const CCodeItems& items) {
    std::vector<std::size_t> starts(items.Size());
    std::size_t lineBegin = 0;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (i > 0 && items.IsChar(i - 1, '\n')) lineBegin = i;
        starts[i] = lineBegin;
    }
    // The first non-blank item of each line.
    for (std::size_t i = 0; i < items.Size();) {
        const std::size_t begin = starts[i];
        std::size_t end = i;
        while (end < items.Size() && starts[end] == begin) ++end;
        const std::size_t first = items.SkipBlanks(begin, end);
        for (std::size_t k = begin; k < end; ++k) starts[k] = first;
        i = end;
    }
    return starts;
}

std::optional<std::size_t> CLanguageReader::LineAbove(const CCodeItems& items,
                                                      const std::vector<std::size_t>& starts,
                                                      std::size_t lineStart) {
    // Back over the blanks before the line to the line feed that ends the line above.
    std::size_t i = lineStart;
    while (i > 0 && items.IsBlank(i - 1) && !items.IsChar(i - 1, '\n')) --i;
    if (i == 0 || !items.IsChar(i - 1, '\n')) return std::nullopt;
    const std::size_t feed = i - 1;
    // A line of blanks only has its first non-blank past its line feed: none.
    const std::size_t above = starts[feed];
    if (above >= feed) return std::nullopt;
    return above;
}

// "int x = 5" gives the type int, the name x and the default 5. The search for "=" starts past the
// name, so one in front of it stays in the type.
DeclaredParameter CLanguageReader::Named(const CCodeItems& items, std::size_t begin, std::size_t nameBegin,
                                         std::size_t nameEnd, std::size_t end) {
    DeclaredParameter parameter;
    parameter.name = items.Text(nameBegin, nameEnd);
    parameter.argument = parameter.name;
    parameter.type = TextOf(items, begin, items.SkipBlanksBack(nameBegin, begin));
    const std::optional<std::size_t> equals = DefaultAt(items, nameEnd, end);
    if (equals) parameter.defaultValue = TextOf(items, items.SkipBlanks(*equals + 1, end), end);
    return parameter;
}
