#pragma once
// Tells which template of the store made a comment: the function comment,
// the file comment, the change-log comment or one of the extra templates, tried
// in that order. The comment commands expand the first three laying prompt
// answers into their lines and the extra templates replacing them plainly, so
// each is recognised as it was written.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "comments/CCommentReadings.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CommentTemplate.h"

class CTemplateFile;

class CCommentFinder {
public:
    // The recogniser is not owned and must outlive the finder.
    CCommentFinder(std::vector<CommentTemplate> templates, const CCommentRecogniser& recogniser);

    // Every template of the store, in the order they are tried.
    static std::vector<CommentTemplate> TemplatesOf(const CTemplateFile& store);

    // The readings of the comments around a line start of the text (which
    // must outlive them).
    std::unique_ptr<CCommentReadings> ReadingsAround(const std::string& text, std::size_t place) const;

    // A comment at the start of the text, with nothing above it known.
    CommentVerdict FindAtStart(const std::string& text) const;
    // A comment that ends where the text reaches end, at the start of a line
    // (the lines from end on are what it describes).
    CommentVerdict FindAbove(const std::string& text, std::size_t end) const;

    const std::vector<CommentTemplate>& Templates() const { return m_templates; }

private:
    std::vector<CommentTemplate> m_templates;
    const CCommentRecogniser& m_recogniser;
};
