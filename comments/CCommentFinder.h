#pragma once
// Tells which template of the store made a comment: the function comment,
// the file comment, the change-log comment or one of the extra templates, tried
// in that order. The comment commands expand the first three laying prompt
// answers into their lines and the extra templates replacing them plainly, so
// each is recognised as it was written.
#include <cstddef>
#include <string>
#include <vector>

#include "comments/CCommentRecogniser.h"
#include "macros/PromptMode.h"

class CTemplateFile;

enum class CommentKind { FunctionComment, FileComment, ChangeLogComment, ExtraTemplate };

// A template of the store, and how its comments are written.
struct CommentTemplate {
    CommentKind kind = CommentKind::FileComment;
    std::string name;  // of an extra template
    std::string text;
    PromptMode mode = PromptMode::InLines;

    // "function comment", "file comment", "change-log comment", "template 'NAME'".
    std::string Describe() const;
};

struct FoundComment {
    CommentTemplate source;
    std::size_t start = 0;  // where the comment begins in the text
    RecognisedComment comment;
};

class CCommentFinder {
public:
    // The recogniser is not owned and must outlive the finder.
    CCommentFinder(std::vector<CommentTemplate> templates, const CCommentRecogniser& recogniser);

    // Every template of the store, in the order they are tried.
    static std::vector<CommentTemplate> TemplatesOf(const CTemplateFile& store);

    // A comment at the start of the text.
    bool FindAtStart(const std::string& text, FoundComment& found) const;
    // A comment that ends where the text reaches end, at the start of a line
    // (the lines from end on are what it describes).
    bool FindAbove(const std::string& text, std::size_t end, FoundComment& found) const;

    const std::vector<CommentTemplate>& Templates() const { return m_templates; }

private:
    std::vector<CommentTemplate> m_templates;
    const CCommentRecogniser& m_recogniser;
};
