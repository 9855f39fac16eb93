#pragma once
// What check and update --all share: the templates and today's values that
// comments are compared with, the files of the PATH operands, how each file
// is read, and the name and path its file comment should give it. A folder
// gives the sources and headers of C and C++ and the files of the languages
// the store has sections for (or those of --ext).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "check/CCommentCheck.h"
#include "cli/CTreeWalk.h"

struct CliOptions;
struct SourceLanguage;

class CTreeInputs {
public:
    // Reads the templates and the user macros and walks the PATHs; throws
    // CCliError (kUnreadable) when a file of the stores cannot be read or
    // there are no templates to find comments of.
    explicit CTreeInputs(const CliOptions& options);

    // The plain templates, and those a language takes: the sections the
    // store gives for it, else the plain ones.
    const std::vector<CommentTemplate>& Templates() const { return m_templates; }
    const std::vector<CommentTemplate>& TemplatesOf(const SourceLanguage& language) const;
    // The language of a file: --language (for an editor's buffer), else its name's.
    const SourceLanguage& LanguageOf(const std::string& path) const;
    const CheckToday& Today() const { return m_today; }
    const std::vector<std::string>& Files() const { return m_walk->Files(); }
    const std::vector<std::string>& WalkFailures() const { return m_walk->Failures(); }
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
    std::map<std::string, std::vector<CommentTemplate>> m_languageTemplates;  // by the language's name
    CheckToday m_today;
    std::unique_ptr<CTreeWalk> m_walk;
    unsigned m_jobs = 1;
    std::string m_currentFolder;
};
