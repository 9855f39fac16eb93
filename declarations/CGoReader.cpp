/*
 * Finds Go's function heads and reads the names and types in their lists. HeadsOf looks for func
 * and interface among a level's items and sends an interface's body to InterfaceMethods; both
 * leave it to HeadAt to check for a list and add the head. ParametersOf works on a list already
 * split into pieces, and reads them all before it names one, because a lone word can be a name or
 * a type depending on the others.
 */
#include "declarations/CGoReader.h"

namespace {

// Words that begin a type and so are no parameter's name. Without this test chan int would be read
// as a parameter chan of type int.
bool IsTypeKeyword(const std::string& word) {
    return word == "chan" || word == "func" || word == "map" || word == "struct" || word == "interface";
}

}  // namespace

CGoReader::CGoReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Go)) {}

void CGoReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        const std::string word = WordAt(items, i);
        if (word == "interface") {
            const std::size_t body = items.SkipBlanks(i + word.size(), items.Size());
            // The body is one item here, so the loop itself would never see the methods in it.
            if (body < items.Size() && items.IsGroup(body, '{'))
                InterfaceMethods(items.Code(), items[body].begin + 1, items[body].end - 1, heads);
            continue;
        }
        if (word != "func") continue;
        std::size_t name = items.SkipBlanks(i + word.size(), items.Size());
        // A function literal, func(a int) int {, has its parameters taken for a receiver and int
        // for a name; HeadAt then finds no "(" after int and adds nothing.
        if (name < items.Size() && items.IsGroup(name, '('))  // the receiver
            name = items.SkipBlanks(name + 1, items.Size());
        if (name < items.Size() && StartsWord(items, name)) HeadAt(items, i, name, stops, heads);
    }
}

// The methods of an interface: a name at the start of a line, and its list.
void CGoReader::InterfaceMethods(const CCodeText& code, std::size_t begin, std::size_t end,
                                 std::vector<Head>& heads) const {
    const CCodeItems items(code, begin, end);
    const std::vector<std::size_t> starts = LineStarts(items);
    // A list of its own, since stops are indexes into one CCodeItems and the caller's would not
    // fit these items.
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        // An embedded interface such as io.Reader also starts a line, but has no "(" after its
        // first word and gives no head.
        if (starts[i] == i && StartsWord(items, i)) HeadAt(items, i, i, stops, heads);
    }
}

// What ends a declaration's results: its body's "{", the line's end or a ";".
std::vector<std::size_t> CGoReader::ResultStops(const CCodeItems& items) {
    // Results in parentheses are one group, so line breaks inside them do not end the declaration.
    return NextStops(items, [&](std::size_t k) {
        return items.IsGroup(k, '{') || items.IsChar(k, '{') || items.IsChar(k, '\n') || items.IsChar(k, ';');
    });
}

// stops must be empty or made from these same items. It is filled at the first head and then
// reused, so that a level is scanned for stops once, not once for each function.
bool CGoReader::HeadAt(const CCodeItems& items, std::size_t begin, std::size_t name,
                       std::vector<std::size_t>& stops, std::vector<Head>& heads) const {
    std::size_t open = items.SkipBlanks(items.WordEnd(name, items.Size()), items.Size());
    if (open < items.Size() && items.IsGroup(open, '[')) open = items.SkipBlanks(open + 1, items.Size());
    if (open >= items.Size() || !items.IsGroup(open, '(')) return false;
    // The results run to the body's "{", or the line's end.
    if (stops.empty()) stops = ResultStops(items);
    const std::size_t stop = stops[open + 1];
    // Never goes back past the list: without results, last is open + 1 and the head ends with the
    // list's ")".
    const std::size_t last = items.SkipBlanksBack(stop, open + 1);
    heads.push_back(Head{items[begin].begin, items[open].begin, items[open].end - 1, items[last - 1].end});
    return true;
}

std::vector<DeclaredParameter> CGoReader::ParametersOf(const CCodeItems& list,
                                                       const std::vector<Range>& pieces) const {
    // Each piece: a name and its type, or one word (a name that takes the
    // type after it, or a type), or a type alone.
    struct Piece {
        std::size_t begin, end, typeBegin;
        bool word, named;
    };
    std::vector<Piece> read;
    bool anyNamed = false;
    for (const Range& range : pieces) {
        Piece piece{};
        piece.begin = list.SkipBlanks(range.first, range.second);
        piece.end = list.SkipBlanksBack(range.second, piece.begin);
        // A comma after the last parameter, usual in lists over several lines, leaves an empty
        // piece.
        if (piece.begin == piece.end) continue;
        const std::size_t wordEnd = list.WordEnd(piece.begin, piece.end);
        const bool startsWithName = wordEnd > piece.begin && !IsTypeKeyword(list.Text(piece.begin, wordEnd));
        piece.typeBegin = list.SkipBlanks(wordEnd, piece.end);
        piece.word = startsWithName && wordEnd == piece.end;
        // The blank after the first word decides: b int is named, with its type from int on, while
        // pkg.Type has no blank there and is a type alone. A piece like []int starts with no word
        // at all.
        piece.named = startsWithName && piece.typeBegin > wordEnd && piece.typeBegin < piece.end;
        anyNamed = anyNamed || piece.named;
        read.push_back(piece);
    }
    std::vector<DeclaredParameter> parameters;
    // In (int, string) both pieces are single words and none is named, so they are types.
    if (!anyNamed) return parameters;
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (!read[k].word && !read[k].named) continue;
        DeclaredParameter parameter;
        parameter.name = list.Text(read[k].begin, list.WordEnd(read[k].begin, read[k].end));
        // A name alone shares the type of the next piece that has one.
        for (std::size_t t = k; t < read.size() && parameter.type.empty(); ++t) {
            if (read[t].named) parameter.type = TextOf(list, read[t].typeBegin, read[t].end);
        }
        parameter.argument = parameter.name;
        // Dropped only here, not in the first pass, because in (a, _ int) a still needs the type
        // that stands after "_".
        if (parameter.name != "_") parameters.push_back(std::move(parameter));
    }
    return parameters;
}
