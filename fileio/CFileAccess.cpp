/*
 * Joins and splits paths as text alone, without asking the disk; splitting looks for the last
 * kSeparator, which is fixed when the program is built. A trailing separator leaves FileNameOf
 * empty.
 */
#include "fileio/CFileAccess.h"

#ifdef _WIN32
const char CFileAccess::kSeparator = '\\';
#else
const char CFileAccess::kSeparator = '/';
#endif

std::string CFileAccess::JoinPath(const std::string& directory, const std::string& name) {
    std::string path = directory;
    path += kSeparator;
    path += name;
    return path;
}

std::string CFileAccess::DirectoryOf(const std::string& path) {
    const std::size_t last = path.rfind(kSeparator);
    if (last == std::string::npos) return std::string();
    return path.substr(0, last);
}

std::string CFileAccess::FileNameOf(const std::string& path) {
    const std::size_t last = path.rfind(kSeparator);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string CFileAccess::FolderOf(const std::string& path) {
    const std::size_t last = path.rfind(kSeparator);
    if (last == std::string::npos) return ".";
    // For "/a.txt" last is 0: DirectoryOf gives an empty text, FolderOf gives "/".
    return last == 0 ? std::string(1, kSeparator) : path.substr(0, last);
}
