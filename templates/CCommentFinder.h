#pragma once
// Tells which template of the store made a comment: the function comment,
// the file comment, the change-log comment or one of the extra templates, tried
// in that order. The comment commands expand the first three laying prompt
// answers into their lines and the extra templates replacing them plainly, so
// each is recognised as it was written.
#include <cstddef>
#include <string>
#include <vector>

#include "macros/CCommentRecogniser.h"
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
    // Neither is owned; both must outlive the finder.
    CCommentFinder(const CTemplateFile& templates, const CCommentRecogniser& recogniser);

    // Only that kind (and, for an extra template, that name) is tried.
    void OnlyKind(CommentKind kind, const std::string& name = std::string());

    // A comment at the start of the text.
    bool FindAtStart(const std::string& text, FoundComment& found) const;
    // A comment that ends where the text reaches end, at the start of a line
    // (the lines from end on are what it describes).
    bool FindAbove(const std::string& text, std::size_t end, FoundComment& found) const;

    std::vector<CommentTemplate> Templates() const;

private:
    const CTemplateFile& m_templates;
    const CCommentRecogniser& m_recogniser;
    bool m_onlyOne = false;
    CommentKind m_kind = CommentKind::FileComment;
    std::string m_name;
};
