#pragma once
// The two text files are only ever read: whole, byte for byte, with no
// line-end translation, and (on Windows) opened read-only without sharing.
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

    // Does a file exist at path? If so, absolutePath receives its absolute path.
    static bool QueryStatus(const std::string& path, std::string& absolutePath);

    // Reads the whole file. False when it cannot be opened or read; bytes is then untouched.
    static bool ReadWhole(const std::string& path, std::string& bytes);
};
