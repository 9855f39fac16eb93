#pragma once
// What check and update --all share: the templates and today's values that
// comments are compared with, the files of the PATH operands, how each file
// is read, and the name and path its file comment should give it.
#include <string>
#include <vector>

#include "check/CCommentCheck.h"
#include "cli/CTreeWalk.h"

struct CliOptions;

class CTreeInputs {
public:
    // Reads the templates and the user macros and walks the PATHs; throws
    // CCliError (kUnreadable) when a file of the stores cannot be read or
    // there are no templates to find comments of.
    explicit CTreeInputs(const CliOptions& options);

    const std::vector<CommentTemplate>& Templates() const { return m_templates; }
    const CheckToday& Today() const { return m_today; }
    const std::vector<std::string>& Files() const { return m_walk.Files(); }
    const std::vector<std::string>& WalkFailures() const { return m_walk.Failures(); }
    unsigned Jobs() const { return m_jobs; }

    // The file's name, and the path that its comments should give: its
    // absolute path, or with --document-root that folder and its path from
    // the current folder.
    DocumentNames NamesOf(const std::string& path) const;

    enum class Reading { Text, Binary, TooLarge, Unreadable };
    // The file's text, unless it is binary (it holds a NUL byte), larger than
    // the most the program reads, or cannot be read (reason says why).
    static Reading Read(const std::string& path, std::string& text, std::string& reason);
    // A text with a NUL byte is no C or C++ source.
    static bool IsBinary(const std::string& text);

private:
    std::string RootedPath(const std::string& absolutePath) const;

    const CliOptions& m_options;
    std::vector<CommentTemplate> m_templates;
    CheckToday m_today;
    CTreeWalk m_walk;
    unsigned m_jobs = 1;
    std::string m_currentFolder;
};
