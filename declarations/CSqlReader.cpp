/*
 * Finds SQL function and procedure declarations in a level of items and takes their parameters
 * apart. HeadsOf looks for the words function and procedure, checks the word in front, steps over
 * the name to the "(" group and records where the declaration begins, opens, closes and ends.
 * ParameterOf cuts one parameter of a list into name, argument, type and default, or returns
 * nothing for a type without a name.
 */
#include "declarations/CSqlReader.h"

#include <cctype>

namespace {

std::string Lower(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// The lists go to Holds without a length, so nullptr marks their end; words are lowered before the
// comparison, so entries must be in lower case.
const char* const kBefore[] = {"create", "replace", "alter", nullptr};
const char* const kModes[] = {"in", "out", "inout", "variadic", nullptr};
// The second word of a type of two or more: double precision, character varying.
const char* const kTypeWords[] = {"precision", "varying", "with", "without", nullptr};

}  // namespace

CSqlReader::CSqlReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Sql)) {}

void CSqlReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> starts;  // made once a level has a function
    for (std::size_t i = 0; i < items.Size(); ++i) {
        const std::string word = Lower(WordAt(items, i));
        if (word != "function" && word != "procedure") continue;
        const std::size_t before = items.SkipBlanksBack(i);
        // CREATE OR REPLACE FUNCTION has replace right in front, so looking one word back is
        // enough; DROP FUNCTION f(integer) is passed over here.
        if (before == 0 || !Holds(kBefore, Lower(items.WordBefore(before)))) continue;
        // schema.name, "Name", `name`, [name]
        std::size_t open = items.SkipBlanks(i + word.size(), items.Size());
        while (open < items.Size() && !items.IsBlank(open) && !items.IsGroup(open, '(') &&
               !items.IsChar(open, ';'))
            ++open;
        open = items.SkipBlanks(open, items.Size());
        if (open >= items.Size() || !items.IsGroup(open, '(')) continue;
        // The rest of the line: RETURNS ..., AS $$.
        std::size_t lineEnd = open + 1;
        // The list is one item, so line feeds inside it do not end this scan.
        while (lineEnd < items.Size() && !items.IsChar(lineEnd, '\n') && !items.IsChar(lineEnd, ';'))
            ++lineEnd;
        // With nothing after the list, last is open + 1 and the head ends with the list itself.
        const std::size_t last = items.SkipBlanksBack(lineEnd, open + 1);
        if (starts.empty()) starts = LineStarts(items);
        heads.push_back(
            Head{items[starts[i]].begin, items[open].begin, items[open].end - 1, items[last - 1].end});
        i = lineEnd - 1;  // the line is read once
    }
}

std::optional<DeclaredParameter> CSqlReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                         std::size_t end, bool) const {
    std::size_t at = begin;
    if (Holds(kModes, Lower(WordAt(list, at)))) at = list.SkipBlanks(list.WordEnd(at, end), end);
    // The default: after DEFAULT or "=".
    std::size_t valueAt = end, typeEnd = end;
    for (std::size_t k = at; k < end; ++k) {
        if (Lower(WordAt(list, k)) == "default") {
            typeEnd = list.SkipBlanksBack(k, at);
            // 7 is the length of default: in b text DEFAULT 'x' the type ends after text and the
            // value begins at the quote.
            valueAt = list.SkipBlanks(k + 7, end);
            break;
        }
        if (list.IsChar(k, '=')) {
            typeEnd = list.SkipBlanksBack(k, at);
            valueAt = list.SkipBlanks(k + 1, end);
            break;
        }
    }
    const bool atSign = at < end && list.IsChar(at, '@');
    const std::size_t nameBegin = atSign ? at + 1 : at;
    const std::size_t nameEnd = list.WordEnd(nameBegin, typeEnd);
    if (nameEnd == nameBegin) return std::nullopt;
    const std::size_t typeBegin = list.SkipBlanks(nameEnd, typeEnd);
    // A name is followed by its type; a word alone is a type.
    if (typeBegin == typeEnd || typeBegin == nameEnd) return std::nullopt;
    const std::string second = Lower(WordAt(list, typeBegin));
    // Without this, double precision would give a parameter double of type precision; after "@"
    // the first word is a name, so the check is left out.
    if (!atSign && Holds(kTypeWords, second)) return std::nullopt;
    DeclaredParameter parameter;
    parameter.name = list.Text(nameBegin, nameEnd);
    parameter.argument = list.Text(at, nameEnd);
    parameter.type = TextOf(list, typeBegin, typeEnd);
    if (valueAt < end) parameter.defaultValue = TextOf(list, valueAt, end);
    return parameter;
}
