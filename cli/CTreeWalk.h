#pragma once
// The files that check and update --all read from their PATH operands: a
// file as it is named (whatever its extension), the sources of a folder
// (CSourceKinds), walked in the order of their names or, with git, the
// files git has there. A symbolic link met in a folder is not followed: what
// it names inside the folder is read under its own name, and nothing outside
// is read. The folders of git, Mercurial and Subversion are passed over.
#include <set>
#include <string>
#include <vector>

#include "cli/CSourceKinds.h"

class CTreeWalk {
public:
    CTreeWalk(CSourceKinds kinds, bool git);

    void Add(const std::string& path);

    // Each file once, in the order met.
    const std::vector<std::string>& Files() const { return m_files; }
    // What could not be read (an operand that is not there, a folder that
    // cannot be listed, git failing), each as "'PATH': reason".
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    void Walk(const std::string& folder);
    void AddTracked(const std::string& folder);
    void Take(const std::string& path);

    CSourceKinds m_kinds;
    bool m_git;
    std::vector<std::string> m_files;
    std::set<std::string> m_taken;
    std::vector<std::string> m_failures;
};
