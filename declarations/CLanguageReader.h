#pragma once
// What the readers of the languages other than C and C++ share: the code
// text read by the language's lexical rules, the declarations found at each
// bracket level, the parameter list cut at its top-level commas, and the
// lines of the declaration at a line of a document. Each language says where
// its declarations are and what each parameter names.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "declarations/CCodeItems.h"
#include "declarations/CodeRules.h"
#include "declarations/DeclaredParameter.h"
#include "declarations/LineSpan.h"

class CLanguageReader {
public:
    // A declaration in the code, by positions of the code.
    struct Head {
        std::size_t begin;  // its first byte: decorators, annotations, modifiers, return type
        std::size_t open;   // the "(" of its parameter list, or the first byte of a lone parameter
        std::size_t close;  // the ")", or the lone parameter's last byte
        std::size_t end;    // past its last byte before its body
    };
    // A declaration without a parameter list (a shell function, Ruby's def
    // name): an empty list at at, past its name, with close right before it.
    static Head WithoutList(std::size_t begin, std::size_t at) { return Head{begin, at, at - 1, at}; }
    using Range = std::pair<std::size_t, std::size_t>;  // items [first, second) of a level

    virtual ~CLanguageReader() = default;

    // The named parameters of the first declaration in the text, in order;
    // where the text holds none, those of its first "(" group.
    std::vector<DeclaredParameter> Parameters(const std::string& declaration) const;
    // Whether the text holds a declaration or a "(" group.
    bool HasParameterList(const std::string& declaration) const;
    // For 1 <= line <= the text's number of lines: the lines of the
    // declaration at that line, as CDeclarationLines::Find gives them for C.
    LineSpan LinesAt(const std::string& text, int line) const;

    static const int kMostLines = 40;  // the longest declaration looked for, in lines

protected:
    explicit CLanguageReader(const CodeRules& rules) : m_rules(rules) {}

    // The declarations whose parameter lists stand at the level of items.
    virtual void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const = 0;
    // The parameters of a list cut into pieces; by default each piece read alone.
    virtual std::vector<DeclaredParameter> ParametersOf(const CCodeItems& list,
                                                        const std::vector<Range>& pieces) const;
    // The parameter of one piece, without its blanks at either end; none when
    // it names none. first: the piece is the list's first.
    virtual std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin,
                                                         std::size_t end, bool first) const;

    // Whether the list of words, ended by a null, holds word.
    static bool Holds(const char* const* words, const std::string& word);

    // Helpers on the items of a level.
    // Whether a word begins at i (none does at the end).
    static bool StartsWord(const CCodeItems& items, std::size_t i);
    static std::string WordAt(const CCodeItems& items, std::size_t i);
    // The first "=" of a default in [begin, end): not of "==", "=>", "<=", ">=", "!=", ":=".
    static std::optional<std::size_t> DefaultAt(const CCodeItems& items, std::size_t begin, std::size_t end);
    // The first ":" in [begin, end) that is not part of "::".
    static std::optional<std::size_t> ColonAt(const CCodeItems& items, std::size_t begin, std::size_t end);
    // The text of items [begin, end), blanks collapsed.
    static std::string TextOf(const CCodeItems& items, std::size_t begin, std::size_t end);
    // The name that the backquoted literal at i stands for (`in`, `b c`), its
    // blanks made single spaces and none at either end; empty where i is no
    // such literal or it holds blanks only.
    static std::string BackquotedName(const CCodeItems& items, std::size_t i);
    // The end of the run of single characters other than blanks that begins
    // at begin, before end: a name in a language whose names hold "-", "."
    // or "?" (Lisp, R, Ruby, the shell).
    static std::size_t RunEnd(const CCodeItems& items, std::size_t begin, std::size_t end);
    // For each item, the first non-blank item of its line at the level.
    static std::vector<std::size_t> LineStarts(const CCodeItems& items);
    // The first non-blank item of the line above the one that begins at
    // lineStart (per LineStarts), where a line feed of the level parts them; none at the first line.
    static std::optional<std::size_t> LineAbove(const CCodeItems& items,
                                                const std::vector<std::size_t>& starts,
                                                std::size_t lineStart);
    // For each item i (and the end), the first item at or after i that is a
    // stop; the end where none is. So that a scan from each of many
    // declarations to what ends it costs one pass over the level.
    template <typename IsStop>
    static std::vector<std::size_t> NextStops(const CCodeItems& items, IsStop isStop) {
        std::vector<std::size_t> next(items.Size() + 1, items.Size());
        for (std::size_t i = items.Size(); i-- > 0;) next[i] = isStop(i) ? i : next[i + 1];
        return next;
    }
    // type, name and default of a "type name = default" parameter whose name ends at nameEnd.
    static DeclaredParameter Named(const CCodeItems& items, std::size_t begin, std::size_t nameBegin,
                                   std::size_t nameEnd, std::size_t end);

private:
    std::vector<Head> AllHeads(const CCodeText& code) const;
    std::optional<Range> ListOf(const CCodeText& code) const;  // in the code, without brackets

    CodeRules m_rules;
};
