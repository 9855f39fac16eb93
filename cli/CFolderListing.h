#pragma once
// What a walk asks of the file system, behind one face for POSIX and
// Windows: a folder's entries and what each is, without following links.
#include <string>
#include <vector>

class CFolderListing {
public:
    enum class Type { File, Folder, Link, Other, Missing };

    struct Entry {
        std::string name;
        Type type;
    };

    // The entries of the folder but "." and "..", sorted by name (bytes);
    // false with the reason in words when it cannot be read.
    static bool List(const std::string& folder, std::vector<Entry>& entries, std::string& reason);
    // What is at path: a link as a link, or (following) what it names.
    static Type TypeOf(const std::string& path, bool following, std::string& reason);
};
