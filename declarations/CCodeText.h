#pragma once
// Source text as a reader takes it in: a comment counts as a blank, a
// preprocessor line is skipped, a string or character literal is one opaque
// piece, and brackets are matched; by the rules of C and C++ unless others
// are given (CodeRules.h). Every operation is linear in the text, so that a
// hostile selection (thousands of unmatched brackets, say) costs no more than
// a long one.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "declarations/CodeRules.h"

class CCodeText {
public:
    explicit CCodeText(const std::string& source, const CodeRules& rules = CodeRules());

    // One piece of a bracket level: a single character, or a whole matched
    // bracket group, literal or closed template argument list.
    struct Item {
        enum class Kind { Char, Group, Literal, Angles };
        Kind kind;
        std::size_t begin;  // [begin, end) in Code()
        std::size_t end;
    };

    // The source with comments as one space each and preprocessor lines left out.
    const std::string& Code() const { return m_code; }

    // The items of [begin, end), which must not cut a group or a literal. A
    // bracket that is not matched inside the range is a plain character.
    //
    // "<" opens a template's argument list only where it follows an
    // identifier (not a number, not "operator") and is not part of "<<" or
    // "<="; blanks may stand between after "template", and anywhere but in a
    // value (after the "=" of a default or an initialiser, up to the next ","
    // or ";"), where "x < y" is a comparison. ">" closes the list opened last
    // unless it is part of "->" or ">=". A "<" that nothing closes before the
    // end of the range stays a plain character, and so does all that follows
    // it: a comparison such as "x<y" hides no comma.
    std::vector<Item> Level(std::size_t begin, std::size_t end) const;

    // The text of [begin, end) with its blanks outside literals collapsed to
    // single spaces, any other blank inside a literal shown as a space, and
    // no space at either end.
    std::string Collapsed(std::size_t begin, std::size_t end) const;

    // Where the byte at pos of Code() stands in the source (a comment's or a
    // preprocessor line's space: where it begins), and the first position of
    // Code() whose byte stands at or after offset of the source (Code()'s
    // size past its end). Both are monotone.
    std::size_t SourceOffset(std::size_t pos) const;
    std::size_t CodeOffset(std::size_t offset) const;

    std::string Text(const Item& item) const { return m_code.substr(item.begin, item.end - item.begin); }
    char At(std::size_t pos) const { return m_code[pos]; }
    bool IsCharItem(const Item& item, char c) const {
        return item.kind == Item::Kind::Char && m_code[item.begin] == c;
    }

    static bool IsIdentifierChar(char c);
    // A byte of a name by these rules: IsIdentifierChar, or "$" where it may be.
    bool IsNameChar(char c) const { return IsIdentifierChar(c) || (c == '$' && m_rules.dollarInNames); }
    const CodeRules& Rules() const { return m_rules; }

private:
    void Read(const std::string& source);
    std::size_t ReadLiteral(const std::string& source, std::size_t at);
    // A literal of another language that opens at at, read to its end; at when none opens there.
    std::size_t ReadOtherLiteral(const std::string& source, std::size_t at);
    std::size_t ReadDelimited(const std::string& source, std::size_t at, std::size_t open,
                              const std::string& close, bool escapes, bool doubledQuotes);
    std::size_t CommentEnd(const std::string& source, std::size_t i) const;
    std::size_t SkipBlockComment(const std::string& source, std::size_t at) const;
    void MatchBrackets();
    bool OpensAngle(std::size_t pos, std::size_t levelBegin, bool inValue) const;
    bool IsAssignment(std::size_t pos, std::size_t begin, std::size_t end) const;
    bool ClosesAngle(std::size_t pos) const;
    std::string WordEndingAt(std::size_t end, std::size_t levelBegin) const;

    CodeRules m_rules;
    std::string m_code;
    std::vector<bool> m_literal;       // per byte of m_code
    std::vector<std::size_t> m_match;  // an opening bracket's closer, a literal's last byte; else npos
    // Where Code() and the source go on apart after a left-out piece: from
    // code position first on, code and source advance together from second.
    std::vector<std::pair<std::size_t, std::size_t>> m_resumes;
    std::size_t m_sourceSize = 0;
};
