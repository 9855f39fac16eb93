#include "cli/CCliPlatform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "cli/CCliError.h"
#include "cli/NativeFile.h"
#include "fileio/CFileAccess.h"
#include "win/Scoped.h"

namespace {

// The same words as the POSIX build for the failures that users meet most.
std::string ReasonOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH: return "No such file or directory";
        case ERROR_ACCESS_DENIED: return "Permission denied";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return "The file is in use by another program";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "No space left on device";
        default: return "Windows error " + std::to_string(error);
    }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Writes the bytes into a temporary file beside target, flushed, and moves it
// to target with MoveFileExA's flags. False, the temporary file removed and
// the system's error set, when writing or moving fails; throws CCliError,
// failed and the reason, when no temporary file can be made.
bool MoveInThroughTemporary(const std::string& target, const std::string& bytes, DWORD moveFlags,
                            const std::string& failed, DWORD& error) {
    char temporary[MAX_PATH + 1] = {};
    if (::GetTempFileNameA(CFileAccess::FolderOf(target).c_str(), "tvl", 0, temporary) == 0) {
        throw CCliError::Failure(failed +
                                 "cannot make a temporary file beside it: " + ReasonOf(::GetLastError()));
    }
    bool done = false;
    error = ERROR_WRITE_FAULT;
    {
        win::UniqueFile file(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        done = file && WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
        if (!done && ::GetLastError() != ERROR_SUCCESS) error = ::GetLastError();
    }
    if (done) {
        done = ::MoveFileExA(temporary, target.c_str(), moveFlags) != 0;
        if (!done && ::GetLastError() != ERROR_SUCCESS) error = ::GetLastError();
    }
    if (!done) ::DeleteFileA(temporary);
    return done;
}

}  // namespace

void CCliPlatform::UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool CCliPlatform::StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

bool CCliPlatform::ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = "Is a directory";
        return false;
    }
    // Others may go on reading and writing it: an editor may hold the document open.
    win::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        reason = ReasonOf(::GetLastError());
        return false;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            reason = ReasonOf(::GetLastError());
            return false;
        }
        if (got == 0) break;
        content.append(buffer, got);
    }
    bytes.swap(content);
    return true;
}

bool CCliPlatform::Exists(const std::string& path, std::string& reason) {
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    reason = ReasonOf(::GetLastError());
    return false;
}

bool CCliPlatform::IsDirectory(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CCliPlatform::IsSpecialFile(const std::string& path) {
    // Pipes and consoles live in the device namespace; asking them anything
    // more would connect to them.
    return path.compare(0, 4, "\\\\.\\") == 0;
}

bool CCliPlatform::IsReadOnly(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool CCliPlatform::MayWrite(const std::string& path, std::string& reason) {
    if (IsReadOnly(path)) {
        reason = "Permission denied";
        return false;
    }
    // Opening it for writing asks the file's security and any program that
    // holds it open against writers; nothing is written.
    win::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return true;
    reason = ReasonOf(::GetLastError());
    return false;
}

std::string CCliPlatform::UserConfigDirectory() {
    std::string appData = GetEnvironment("APPDATA");
    while (!appData.empty() && IsSeparator(appData.back())) appData.pop_back();
    if (appData.empty()) return std::string();
    return appData + "\\Tavelin";
}

void CCliPlatform::MakeFolders(const std::string& path) {
    if (IsDirectory(path)) return;
    const std::string parent = CFileAccess::FolderOf(path);
    if (parent != path && parent != ".") MakeFolders(parent);
    if (!::CreateDirectoryA(path.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS && IsDirectory(path)) return;
        throw CCliError::Failure("cannot make the folder '" + path + "': " +
                                 (error == ERROR_ALREADY_EXISTS ? "a file has that name" : ReasonOf(error)));
    }
}

bool CCliPlatform::CreateNewFile(const std::string& path, const std::string& bytes) {
    const std::string failed = "cannot write '" + path + "': ";
    DWORD error = ERROR_SUCCESS;
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    if (MoveInThroughTemporary(path, bytes, MOVEFILE_WRITE_THROUGH, failed, error)) return true;
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    throw CCliError::Failure(failed + ReasonOf(error));
}

void CCliPlatform::ReplaceContents(const std::string& path, const std::string& bytes) {
    const std::string failed = "cannot write '" + path + "': ";
    const std::string target = CFileAccess::AbsolutePath(path);
    if (::GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw CCliError::Failure(failed + ReasonOf(::GetLastError()));
    }
    std::string reason;
    if (!MayWrite(target, reason)) throw CCliError::Failure(failed + reason);

    DWORD error = ERROR_SUCCESS;
    if (!MoveInThroughTemporary(target, bytes, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, failed,
                                error)) {
        throw CCliError::Failure(failed + ReasonOf(error));
    }
}
