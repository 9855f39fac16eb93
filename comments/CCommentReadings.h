#pragma once
// The comments made from the templates in a text around one place of it,
// read by one rule: a comment is found where it starts, never shorter than
// it is. Of the readings at a start, the longest is the comment's; a reading
// that starts inside, or ends before the end of, a longer one is none; where
// two readings overlap and neither holds the other, neither is taken, and
// the text is left as it is.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comments/CCommentReader.h"
#include "comments/CommentTemplate.h"
#include "comments/RecognisedComment.h"

class CCommentRecogniser;

struct FoundComment {
    CommentTemplate source;
    std::size_t start = 0;  // where the comment begins in the text
    RecognisedComment comment;

    std::size_t End() const { return start + comment.length; }
    // A function comment read with other arguments than these (today's): a
    // value before its list may end in what reads as an argument, so it is
    // read again with them tried first, and that reading taken where it
    // covers the same stretch.
    bool NamesOtherArgumentsThan(const std::vector<std::string>& arguments) const;
    bool CoversTheSameStretchAs(const FoundComment& other) const {
        return start == other.start && comment.length == other.comment.length;
    }
};

struct CommentVerdict {
    enum class Kind {
        None,         // no comment there
        Found,        // comment
        Inside,       // the place is inside the longer reading rival
        Overlapping,  // the reading comment and the reading rival overlap
    };
    Kind kind = Kind::None;
    FoundComment comment;
    FoundComment rival;
};

class CCommentReadings {
public:
    // The text and the recogniser must outlive the readings. The place is the
    // start of a line; the readings looked at start no more than
    // kMaxCommentLines lines above it.
    CCommentReadings(const std::vector<CommentTemplate>& templates, const CCommentRecogniser& recogniser,
                     const std::string& text, std::size_t place);
    ~CCommentReadings();

    static constexpr std::size_t kMaxCommentLines = 1000;
    // How far below the place a comment may reach.
    static constexpr std::size_t kMostCommentBytes = 1 << 20;

    // The comment that ends where the place's line begins: the lines from
    // there on are what it describes.
    CommentVerdict Above();
    // The comment that begins at the place.
    CommentVerdict At();

private:
    // The longest reading that starts at start of the window, null for none.
    const FoundComment* LongestFrom(std::size_t start);
    std::vector<std::size_t> LineStartsIn(std::size_t begin, std::size_t end) const;
    CommentVerdict Verdict(CommentVerdict::Kind kind, const FoundComment* comment,
                           const FoundComment* rival) const;
    CCommentReader& ReaderOf(std::size_t i);

    const std::vector<CommentTemplate>& m_templates;
    const CCommentRecogniser& m_recogniser;
    std::size_t m_top = 0;  // where the window begins in the text
    std::string m_window;
    std::size_t m_place = 0;  // in the window
    std::vector<std::unique_ptr<CCommentReader>> m_readers;
    std::map<std::size_t, std::unique_ptr<FoundComment>> m_longest;
};
