#pragma once
// Every comment made from the templates in one text, top to bottom, by the
// rule the update finds one by (CCommentReadings): a comment is found where
// it starts and as long as it is; a reading that starts inside a comment is
// none, and where two readings overlap neither is taken. Comments are looked
// for only at the lines that could begin one (CCommentStarts), with one
// reader a template over the whole text.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "check/CCommentStarts.h"
#include "comments/CCommentReadings.h"
#include "comments/CCommentRecogniser.h"
#include "macros/LineLayout.h"

// A comment found in a text, and how it was laid.
struct TextComment {
    FoundComment found;  // its start is an offset in the text
    layout::Measure measure = layout::Measure::Bytes;
};

class CTextComments {
public:
    // The templates and the recogniser must outlive this.
    CTextComments(const std::vector<CommentTemplate>& templates, CCommentRecogniser& recogniser);

    // The comments of the text, each read laid by the first of the measures
    // that reads any comment at its start (by the display columns of UTF-8
    // text, then by bytes, say). The recogniser's hints are used as set.
    std::vector<TextComment> Find(const std::string& text,
                                  const std::vector<layout::Measure>& measures) const;

    // Whether any line of the text could begin a comment.
    bool MayHoldComments(const std::string& text) const { return !m_starts.Find(text).empty(); }

    const CCommentStarts& Starts() const { return m_starts; }

private:
    class CTextReadings;

    const std::vector<CommentTemplate>& m_templates;
    CCommentRecogniser& m_recogniser;
    CCommentStarts m_starts;
};
