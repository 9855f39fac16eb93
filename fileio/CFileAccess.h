#pragma once
// The two text files are only ever read: whole, byte for byte, with no
// line-end translation, and (on Windows) opened read-only without sharing.
// The path helpers here are the one place where paths are joined and split.
#include <string>

enum class ReadStatus {
    Read,        // the file was found and read whole
    Missing,     // no such file: not an error, the caller keeps what it had
    Unreadable,  // the file exists but could not be opened or read
};

class CFileAccess {
public:
    // '\\' on Windows, '/' elsewhere: used to join paths and to find a path's directory.
    static const char kSeparator;

    // Directory + separator + name (an empty directory gives a path that starts
    // with the separator).
    static std::string JoinPath(const std::string& directory, const std::string& name);

    // The part of path before its last separator; empty when it holds none.
    static std::string DirectoryOf(const std::string& path);
    // The part of path after its last separator: the file name; the whole path
    // when it holds none.
    static std::string FileNameOf(const std::string& path);
    // The folder to open or list for the file at path: DirectoryOf(path), but
    // "." when path holds no separator and the separator alone for a file
    // right under the root.
    static std::string FolderOf(const std::string& path);

    // The absolute form of path, worked out from the current directory without
    // asking whether the file exists (an editor may name a document not yet
    // saved); path itself when the system cannot work it out.
    static std::string AbsolutePath(const std::string& path);

    // Does a file exist at path? If so, absolutePath receives its absolute path.
    static bool QueryStatus(const std::string& path, std::string& absolutePath);

    // Reads the whole file. False when it cannot be opened or read; bytes is then untouched.
    static bool ReadWhole(const std::string& path, std::string& bytes);
};
