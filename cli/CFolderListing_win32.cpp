/*
 * Lists a folder with a wildcard search and sorts the result by the bytes of the names. Each
 * entry's type is worked out from the attributes that the search returns with it, while TypeOf
 * asks for the attributes of a single path. Failures are put in words by CCliPlatform::ReasonOf.
 */
#include "cli/CFolderListing.h"

#include <windows.h>

#include <algorithm>

#include "cli/CCliPlatform.h"
#include "win/Scoped.h"

namespace {

struct FindClose_ {
    void operator()(HANDLE h) const { ::FindClose(h); }
};
using UniqueFind = win::Unique<HANDLE, FindClose_, win::MinusOneIsInvalid>;

CFolderListing::Type TypeOfAttributes(DWORD attributes) {
    // A reparse point (a symbolic link or a junction) is not followed.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return CFolderListing::Type::Link;
    // Tested after the reparse point, because a junction has both bits and would otherwise count
    // as a folder to walk into.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return CFolderListing::Type::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return CFolderListing::Type::Other;
    return CFolderListing::Type::File;
}

}  // namespace

bool CFolderListing::List(const std::string& folder, std::vector<Entry>& entries, std::string& reason) {
    entries.clear();
    WIN32_FIND_DATAA data;
    // The wildcard asks for what is in the folder rather than for the folder itself: src becomes
    // src\*.
    const std::string pattern = folder + "\\*";
    const UniqueFind find(::FindFirstFileA(pattern.c_str(), &data));
    if (!find) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return true;  // an empty folder
        reason = CCliPlatform::ReasonOf(error);
        return false;
    }
    do {
        const std::string name = data.cFileName;
        // In a do-while loop, continue goes to the condition, so the search still moves on to the
        // next entry.
        if (name == "." || name == "..") continue;
        entries.push_back(Entry{name, TypeOfAttributes(data.dwFileAttributes)});
    } while (::FindNextFileA(find.get(), &data));
    // FindNextFileA returns zero both at the end and on failure; the last error tells which it
    // was.
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) {
        reason = CCliPlatform::ReasonOf(error);
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return true;
}

CFolderListing::Type CFolderListing::TypeOf(const std::string& path, bool following, std::string& reason) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        reason = CCliPlatform::ReasonOf(error);
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Type::Missing : Type::Other;
    }
    // The attributes are those of the link itself; its directory bit tells which kind of target it
    // stands for.
    if (following && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? Type::Folder : Type::File;
    return TypeOfAttributes(attributes);
}
