#pragma once
#include <cstddef>
#include <string>

// The lines of the declaration that a line of a source text belongs to: what
// an editor takes for the current declaration when nothing is selected. A
// parameter list may go on over several lines, and the function comment needs
// all of it; the cursor may be on any of them.
class CDeclarationLines {
public:
    // Lines count from 1; a line is its bytes up to and including its line
    // feed, and bytes after the last line feed form one more line.
    struct Lines {
        int first = 0;
        int last = 0;
    };

    // For 1 <= line <= the text's number of lines: the first and last line
    // of the declaration at that line. It begins at the line, or at an
    // earlier one whose "(" the lines before it leave open, and ends at the
    // line whose ")" closes that parameter list; a declaration without one
    // before its ";" or "{" is that line alone, as is one whose list stays
    // open for longer than a declaration would.
    static Lines Find(const std::string& text, int line);

    static const int kMostLines = 40;  // the longest declaration looked for, in lines
};
