/*
 * Turns operands into a list of files and a list of failures, which the caller reads once the
 * operands are added. Add looks at what an operand is: a file is taken as it is named, while a
 * folder goes to Walk, which calls itself for the folders inside, or with git to AddTracked. Both
 * hand their files to Take, which keeps the order and drops repeats. A failure ends the work on
 * its own operand or folder, and the others are still read.
 */
#include "cli/CTreeWalk.h"

#include <utility>

#include "cli/CFolderListing.h"
#include "cli/CGitFiles.h"
#include "fileio/CFileAccess.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == CFileAccess::kSeparator; }

// The operand without the separators at its end, so that names join to it once.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
    // The size test spares a lone separator, so the operand / does not become empty.
    return path;
}

bool IsVersionControlFolder(const std::string& name) {
    return name == ".git" || name == ".hg" || name == ".svn";
}

}  // namespace

CTreeWalk::CTreeWalk(CSourceKinds kinds, bool git) : m_kinds(std::move(kinds)), m_git(git) {}

void CTreeWalk::Add(const std::string& operand) {
    const std::string path = WithoutTrailingSeparators(operand);
    std::string reason;
    // An operand is followed wherever it leads: the user named it.
    switch (CFolderListing::TypeOf(path, true, reason)) {
        case CFolderListing::Type::Folder: m_git ? AddTracked(path) : Walk(path); return;
        case CFolderListing::Type::File: Take(path); return;
        case CFolderListing::Type::Missing:
        case CFolderListing::Type::Link: m_failures.push_back("'" + operand + "': " + reason); return;
        case CFolderListing::Type::Other: break;
    }
    m_failures.push_back("'" + operand + "': " + (reason.empty() ? "not a regular file" : reason));
}

void CTreeWalk::Walk(const std::string& folder) {
    std::vector<CFolderListing::Entry> entries;
    std::string reason;
    if (!CFolderListing::List(folder, entries, reason)) {
        m_failures.push_back("'" + folder + "': " + reason);
        return;
    }
    for (const CFolderListing::Entry& entry : entries) {
        const std::string path = folder == "/" ? "/" + entry.name : CFileAccess::JoinPath(folder, entry.name);
        if (entry.type == CFolderListing::Type::Folder && !IsVersionControlFolder(entry.name)) Walk(path);
        if (entry.type == CFolderListing::Type::File && m_kinds.Takes(entry.name)) Take(path);
    }
}

void CTreeWalk::AddTracked(const std::string& folder) {
    std::vector<std::string> names;
    std::string reason;
    if (!CGitFiles::List(folder, names, reason)) {
        m_failures.push_back("'" + folder + "': " + reason);
        return;
    }
    for (std::string name : names) {
        // The kind is judged by the last part of the name. Without a slash rfind gives npos, and
        // npos + 1 wraps to 0, so the whole name is tested.
        if (!m_kinds.Takes(name.substr(name.rfind('/') + 1))) continue;
        for (char& c : name) {
            if (c == '/') c = CFileAccess::kSeparator;
        }
        const std::string path = CFileAccess::JoinPath(folder, name);
        // A link, a submodule and a file deleted but not yet committed are none to read.
        std::string ignored;
        if (CFolderListing::TypeOf(path, false, ignored) == CFolderListing::Type::File) Take(path);
    }
}

void CTreeWalk::Take(const std::string& path) {
    if (m_taken.insert(path).second) m_files.push_back(path);
}
