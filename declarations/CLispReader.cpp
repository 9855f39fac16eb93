/*
 * Finds Lisp and Scheme definitions and reads their lambda lists. HeadsOf works on the inside of a
 * bracket, where the defining word, the name and the list stand side by side; define and its forms
 * go to SchemeHeadAt, because there the name and the parameters share one list. ParametersOf
 * ignores the pieces cut at commas and walks the list itself from blank to blank. Names are read
 * with RunEnd rather than as words, so that "-" and "*" stay part of them.
 */
#include "declarations/CLispReader.h"

#include <algorithm>

namespace {

const char* const kDefiners[] = {"defun",    "defmacro",    "defsubst",      "defmethod",    "defgeneric",
                                 "cl-defun", "cl-defmacro", "cl-defsubst",   "cl-defmethod", "cl-defgeneric",
                                 "defun*",   "defmacro*",   "define-inline", nullptr};

}  // namespace

CLispReader::CLispReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Lisp)) {}

// A symbol counts only from its start: in my-defun the d follows a "-", so the result is empty and
// no definition is seen.
std::string CLispReader::SymbolAt(const CCodeItems& items, std::size_t i) {
    if (i >= items.Size() || (i > 0 && !items.IsBlank(i - 1) && !items.IsChar(i - 1, '(')))
        return std::string();
    return items.Text(i, RunEnd(items, i, items.Size()));
}

void CLispReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (!items.IsWordChar(i)) continue;
        const std::string symbol = SymbolAt(items, i);
        if (symbol == "define" || symbol == "define-public" || symbol == "define*") {
            SchemeHeadAt(items, i, heads);
            continue;
        }
        if (!Holds(kDefiners, symbol)) continue;
        // The name, then for a method its qualifiers (:around), then the lambda list.
        std::size_t at = items.SkipBlanks(RunEnd(items, i, items.Size()), items.Size());
        std::size_t symbols = 0;
        // The name and up to three qualifiers are passed: in (defmethod draw :around (x) ...)
        // symbols ends at 2 and at stands on the list. An unmatched bracket stops the run as well.
        while (at < items.Size() && symbols < 4 && items[at].kind == CCodeItems::Item::Kind::Char &&
               !items.IsChar(at, '(') && !items.IsChar(at, ')')) {
            at = items.SkipBlanks(RunEnd(items, at, items.Size()), items.Size());
            ++symbols;
        }
        // A name that is a list: (cl-defmethod (setf seq-elt) (store ...)
        if (symbols == 0 && at < items.Size() && items.IsGroup(at, '(')) {
            const std::size_t next = items.SkipBlanks(at + 1, items.Size());
            if (next < items.Size() && items.IsGroup(next, '(')) {
                at = next;
                // The name list counts as the name, so that the test below lets the head through.
                symbols = 1;
            }
        }
        if (symbols == 0 || at >= items.Size() || !items.IsGroup(at, '(')) continue;
        heads.push_back(Head{items[i].begin, items[at].begin, items[at].end - 1, items[at].end});
        i = at;
    }
}

// Scheme's (define (NAME a b . rest) ...): the list holds the name first,
// so the parameters are what follows it there.
void CLispReader::SchemeHeadAt(const CCodeItems& items, std::size_t i, std::vector<Head>& heads) {
    const std::size_t group = items.SkipBlanks(RunEnd(items, i, items.Size()), items.Size());
    // A plain (define x 5) has no list after the word and gives no head.
    if (group >= items.Size() || !items.IsGroup(group, '(')) return;
    const CCodeItems inner(items.Code(), items[group].begin + 1, items[group].end - 1);
    const std::size_t name = inner.SkipBlanks(0, inner.Size());
    const std::size_t nameEnd = RunEnd(inner, name, inner.Size());
    // Nothing is declared where the list is empty or begins with another list.
    if (nameEnd == name) return;
    const std::size_t first = inner.SkipBlanks(nameEnd, inner.Size());
    const std::size_t close = items[group].end - 1;
    if (first == inner.Size()) {
        // In (define (f) ...) the empty list is placed at the closing bracket.
        heads.push_back(WithoutList(items[i].begin, close));
    } else {
        heads.push_back(Head{items[i].begin, inner[first].begin,
                             inner[inner.SkipBlanksBack(inner.Size(), first) - 1].end - 1, items[group].end});
    }
}

std::vector<DeclaredParameter> CLispReader::ParametersOf(const CCodeItems& list,
                                                         const std::vector<Range>&) const {
    std::vector<DeclaredParameter> parameters;
    bool afterWord = false;  // after &optional, &key ...: (name default); before: (name type)
    for (std::size_t i = list.SkipBlanks(0, list.Size()); i < list.Size();
         i = list.SkipBlanks(i, list.Size())) {
        DeclaredParameter parameter;
        if (list.IsGroup(i, '(')) {
            const CCodeItems inner(list.Code(), list[i].begin + 1, list[i].end - 1);
            const std::size_t first = inner.SkipBlanks(0, inner.Size());
            std::size_t rest = first;
            if (first < inner.Size() && inner.IsGroup(first, '(')) {
                // ((:keyword name) default)
                const CCodeItems pair(list.Code(), inner[first].begin + 1, inner[first].end - 1);
                const std::size_t a = pair.SkipBlanks(0, pair.Size());
                const std::size_t b = pair.SkipBlanks(RunEnd(pair, a, pair.Size()), pair.Size());
                // In ((:width w) 10) a is at :width and b at w; w becomes the name and 10 is left
                // for the text after the pair.
                parameter.name = pair.Text(b, RunEnd(pair, b, pair.Size()));
                rest = first + 1;
            } else {
                rest = RunEnd(inner, first, inner.Size());
                parameter.name = inner.Text(first, rest);
            }
            // With afterWord set, (b 1) has the default 1; before that, (a integer) has the type
            // integer.
            const std::string second = TextOf(inner, inner.SkipBlanks(rest, inner.Size()), inner.Size());
            (afterWord ? parameter.defaultValue : parameter.type) = second;
            ++i;
        } else if (list[i].kind != CCodeItems::Item::Kind::Char) {
            ++i;  // a string or a vector names nothing
            continue;
        } else {
            const std::size_t end = std::max(RunEnd(list, i, list.Size()), i + 1);
            parameter.name = list.Text(i, end);
            i = end;
        }
        if (parameter.name == "&aux") break;
        if (!parameter.name.empty() && parameter.name[0] == '&') afterWord = true;
        // The words themselves and the dot of (a . rest) are dropped, while rest is read on the
        // next turn as a parameter of its own.
        if (parameter.name.empty() || parameter.name[0] == '&' || parameter.name == ".") continue;
        parameter.argument = parameter.name;
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}
