#pragma once

class CDocumentLines;

// The lines of the declaration that a line of a document belongs to: what an
// editor takes for the current declaration when nothing is selected. A
// parameter list may go on over several lines, and the function comment needs
// all of it; the cursor may be on any of them.
class CDeclarationLines {
public:
    // For 1 <= line <= the document's number of lines: first and last (from
    // 1) of the declaration at that line. It begins at the line, or at an
    // earlier one whose "(" the lines before it leave open, and ends at the
    // line whose ")" closes that parameter list; a declaration without one
    // before its ";" or "{" is that line alone, as is one whose list stays
    // open for longer than a declaration would.
    static void Find(const CDocumentLines& document, int line, int& first, int& last);

    static const int kMostLines = 40;  // the longest declaration looked for, in lines
};
