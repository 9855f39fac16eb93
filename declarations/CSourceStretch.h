#pragma once
// A stretch of a source text around a line, read as code (CCodeText) with
// the line that each byte of the code stands on: what the finders of the
// declaration at a line of a document read. A line is its bytes up to and
// including its line feed, and bytes after the last line feed form one more.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "declarations/CCodeText.h"
#include "declarations/CodeRules.h"
#include "declarations/LineSpan.h"

class CSourceStretch {
public:
    // Where the stretch around a line lies in the text, and the line in it.
    struct Bounds {
        std::size_t begin = 0, end = 0;          // of the stretch, in the text
        std::size_t lineBegin = 0, lineEnd = 0;  // of the line, in the text
        int firstLine = 0;                       // the line the stretch begins in
        bool lineTooLong = false;                // a line past the byte limit is read as nothing
    };

    // For 1 <= line <= the text's number of lines: lines lines above and
    // below it, within a limit of bytes, so that a document of one huge line
    // costs no more than a declaration would. The stretch begins at the start
    // of a line, and not inside a C comment or a continued preprocessor line;
    // with fromTextStart it begins at the start of the text where that is
    // not far above, so that a literal over many lines is read whole.
    static Bounds Around(const std::string& text, int line, int lines, bool fromTextStart);

    CSourceStretch(const std::string& text, const Bounds& bounds, const CodeRules& rules);

    // The end of the line that holds the byte at at: after its line feed, or the end of the text.
    static std::size_t EndOfLine(const std::string& text, std::size_t at);

    const CCodeText& Code() const { return m_code; }
    // The line that the byte at pos of the code stands on.
    int LineOfCode(std::size_t pos) const;

    // The first line of a declaration that begins at begin in the code and
    // whose parameters open at open: open's line, and each line above it
    // that holds code of [begin, open). The last line of one whose parameters
    // close at close and whose rest ends before end: close's line, and each
    // line below it that holds code of (close, end).
    int FirstLine(std::size_t begin, std::size_t open) const;
    int LastLine(std::size_t close, std::size_t end) const;

    // The lines that line gets in a declaration that begins at begin and
    // takes lines first to last: those, or line alone where a blank or
    // preprocessor line parts it from first or the declaration has more than
    // mostLines lines; none where line holds no part of it.
    std::optional<LineSpan> For(int line, std::size_t begin, int first, int last, int mostLines) const;

private:
    std::vector<bool> LinesWithCode(std::size_t begin, std::size_t end) const;
    bool Holds(const std::vector<bool>& lines, int line) const;

    CCodeText m_code;                       // of the stretch
    int m_firstLine;                        // the line that the stretch begins in
    std::vector<std::size_t> m_lineStarts;  // in the stretch, of each line after its first
    std::vector<bool> m_breaks;             // of each line: blank, or a preprocessor line
};
