/*
 * Reads a folder entry by entry and sorts the result by name, so that the order does not depend on
 * the file system. An entry's type comes from the directory itself where it is told there, else
 * from lstat through TypeOf. Failures come back as the system's own error text.
 */
#include "cli/CFolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

CFolderListing::Type TypeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return CFolderListing::Type::File;
    if (S_ISDIR(mode)) return CFolderListing::Type::Folder;
    if (S_ISLNK(mode)) return CFolderListing::Type::Link;
    return CFolderListing::Type::Other;
}

struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool CFolderListing::List(const std::string& folder, std::vector<Entry>& entries, std::string& reason) {
    entries.clear();
    const std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) {
        reason = std::strerror(errno);
        return false;
    }
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart. It
        // is cleared before each call because TypeOf below may have set it.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        Type type = Type::Other;
        switch (entry->d_type) {
            case DT_REG: type = Type::File; break;
            case DT_DIR: type = Type::Folder; break;
            case DT_LNK: type = Type::Link; break;
            case DT_UNKNOWN: {
                // Some file systems do not tell: ask.
                std::string ignored;
                type = TypeOf(folder + "/" + name, false, ignored);
                break;
            }
            default: break;
        }
        entries.push_back(Entry{name, type});
    }
    // The entries read before the failure stay in the list, unsorted.
    if (errno != 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return true;
}

CFolderListing::Type CFolderListing::TypeOf(const std::string& path, bool following, std::string& reason) {
    struct stat st;
    // A link whose target is gone is Missing when following, but Link when not.
    if ((following ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        reason = std::strerror(errno);
        // ENOTDIR means that an earlier part of the path is no folder, so nothing can be there.
        return errno == ENOENT || errno == ENOTDIR ? Type::Missing : Type::Other;
    }
    return TypeOfMode(st.st_mode);
}
