#pragma once
// The files that git has below a folder: the ones it tracks, and the new ones
// that .gitignore does not ignore (git ls-files, run without a shell).
#include <string>
#include <vector>

class CGitFiles {
public:
    // Paths relative to the folder, with "/" between their parts; false with
    // the reason in words when git cannot be run or fails (not a repository).
    static bool List(const std::string& folder, std::vector<std::string>& files, std::string& reason);

private:
    // The NUL-ended names of git's output.
    static std::vector<std::string> NamesOf(const std::string& output);
};
