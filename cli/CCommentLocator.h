#pragma once
// Where update finds the comment it writes again: right above the lines given
// (--lines or --declaration), else at their start; at the line of --at; or at
// the start of the selection. A comment is taken whole or not at all: where
// the comments there cannot be told apart, where the lines given begin inside
// a comment, or where the comment at their start goes on past them, it says
// so and nothing is written.
#include <cstddef>
#include <string>

#include "comments/CCommentFinder.h"
#include "macros/LineLayout.h"

class CCommentRecogniser;

class CCommentLocator {
public:
    // The text looked in (a document's, or the selection's) and the lines
    // given in it, [begin, end).
    struct Lines {
        const std::string& text;
        std::size_t begin;
        std::size_t end;
        bool mayPassEnd;    // --at: the comment may go on past end
        bool lookAbove;     // right above begin first
        std::string where;  // "'FILE'", "the buffer" or "the selection", for the messages
    };

    // Neither is owned; the recogniser's measure is set for each search.
    CCommentLocator(const CCommentFinder& finder, CCommentRecogniser& recogniser);

    // The comment there, found laid by measure and else by bytes (measure
    // then tells which); whether it stands above the lines. False where there
    // is none; a comment that cannot be taken is an error (CCliError).
    bool Locate(const Lines& lines, layout::Measure& measure, FoundComment& found, bool& above) const;

private:
    CommentVerdict Find(const Lines& lines, layout::Measure measure, bool& above) const;
    std::string Refusal(const CommentVerdict& verdict, const Lines& lines) const;
    static std::string LinesOf(const FoundComment& found, const std::string& text);

    const CCommentFinder& m_finder;
    CCommentRecogniser& m_recogniser;
};
