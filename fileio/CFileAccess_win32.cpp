#include "fileio/CFileAccess.h"

#include <windows.h>

#include "win/Scoped.h"

namespace {

// Asks for the length first, so that no path is too long for a buffer.
bool FullPathName(const std::string& path, std::string& full) {
    const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return false;
    std::string buffer(needed, '\0');
    const DWORD written = ::GetFullPathNameA(path.c_str(), needed, &buffer[0], nullptr);
    if (written == 0 || written >= needed) return false;
    buffer.resize(written);
    full.swap(buffer);
    return true;
}

}  // namespace

std::string CFileAccess::AbsolutePath(const std::string& path) {
    std::string full;
    return FullPathName(path, full) ? full : path;
}

bool CFileAccess::QueryStatus(const std::string& path, std::string& absolutePath) {
    if (path.empty()) return false;
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    return FullPathName(path, absolutePath);
}

bool CFileAccess::ReadWhole(const std::string& path, std::string& bytes) {
    // Others may read meanwhile (two runs reading one templates file), but
    // nobody may write it while it is read, nor be writing it when it is opened.
    win::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;

    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) return false;
    if (size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) return false;

    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD done = 0;
    while (done < content.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), &content[done], static_cast<DWORD>(content.size()) - done, &got,
                        nullptr)) {
            return false;
        }
        if (got == 0) break;  // the file shrank since its size was taken
        done += got;
    }
    content.resize(done);
    bytes.swap(content);
    return true;
}
