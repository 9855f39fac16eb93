#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "declarations/CSourceStretch.h"
#include "declarations/LineSpan.h"

class CCodeItems;

// The lines of the declaration that a line of a source text belongs to: what
// an editor takes for the current declaration when nothing is selected. The
// cursor may be on any line of it: a line above the name (return type,
// template header, attributes, storage class, calling convention), the name's,
// any of a parameter list that goes on over several lines, or one after it.
class CDeclarationLines {
public:
    // Lines count from 1; a line is its bytes up to and including its line
    // feed, and bytes after the last line feed form one more line.
    using Lines = LineSpan;

    // For 1 <= line <= the text's number of lines: the first and last line
    // of the declaration at that line, read as the arguments are read
    // (ArgumentParser.h): comments count as blanks, preprocessor lines are
    // skipped, literals hide brackets, and the declaration's parameter list
    // is the group the arguments are read from.
    //
    // A declaration is a statement at the top level or in the braces of a
    // class, a namespace or an extern "C": it follows a ";", a brace, a label
    // such as public: or a macro that stands alone in a class (Q_OBJECT), and
    // ends with its ";" or before its body, or, for an old-style definition,
    // after the declarations of its parameters. Its lines go up from its
    // parameter list's "(" and down from its ")" while the next line holds
    // some of it, so that a blank line, a line of comment only or a
    // preprocessor line ends them. A line of the statement above a comment
    // that parts it from the name still gives the declaration, so that a
    // comment between the return type and the name is found where it
    // stands; above a blank or preprocessor line it is a line of its own. So
    // is a line of no declaration with a parameter list, or of one longer
    // than kMostLines.
    static Lines Find(const std::string& text, int line);

    // The declaration on the line that starts at begin, as a comment ending
    // there describes it: the text from begin to the end of the declaration's
    // last line (of that line alone where it is none); empty at the end.
    static std::string TextFrom(const std::string& text, std::size_t begin);

    static const int kMostLines = 40;  // the longest declaration looked for, in lines

private:
    struct Statement {
        std::size_t begin, end;  // items [begin, end), before the terminator at end
    };

    CDeclarationLines(const std::string& text, const CSourceStretch::Bounds& bounds);

    Lines FindAt(int line, std::size_t lineBegin, std::size_t lineEnd) const;
    std::vector<Statement> StatementsOf(const CCodeItems& items) const;
    bool Declares(const CCodeItems& items, const Statement& statement, std::size_t levelEnd, int line,
                  Lines& found, std::size_t& absorbedEnd) const;

    CSourceStretch m_stretch;  // of the text around the line
    const CCodeText& m_code;   // the stretch's
};
