#pragma once
// The lines of a text that could begin a comment made from one of the
// templates: those that start with what the template's first line has in
// front of its first macro. A file with none costs no more than this scan.
#include <cstddef>
#include <string>
#include <vector>

struct CommentTemplate;

class CCommentStarts {
public:
    explicit CCommentStarts(const std::vector<CommentTemplate>& templates);

    // A line that could begin a comment, and the templates (by index) that could have made it.
    struct Start {
        std::size_t offset;
        std::vector<std::size_t> templates;
    };
    std::vector<Start> Find(const std::string& text) const;

    // What a line must begin with for each template (empty: any line); none
    // for a template that makes no comment. For grep and the benchmark too.
    const std::vector<std::string>& Keys() const { return m_keys; }

    // The text in front of the first macro of the template's first line that
    // holds more than blanks, without trailing blanks and line end (an editor
    // may strip them, and a CR LF file gives LF templates CR LF lines).
    static std::string KeyOf(const std::string& templateText);

private:
    std::vector<std::string> m_keys;
    std::vector<std::vector<std::size_t>> m_byFirst;  // by the key's first byte
    std::vector<std::size_t> m_anyLine;               // templates whose key is empty
};
