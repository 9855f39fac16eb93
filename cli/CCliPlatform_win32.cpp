#include "cli/CCliPlatform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "cli/CCliError.h"
#include "cli/NativeFile.h"
#include "fileio/CFileAccess.h"
#include "win/Scoped.h"

// The same words as the POSIX build for the failures that users meet most.
std::string CCliPlatform::ReasonOf(unsigned long error) {
    // Codes that mean the same to a user share one text. Any other code keeps its number, as in
    // "Windows error 87", so that it can be looked up.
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

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Writes the bytes into a temporary file beside target, flushed, and moves it
// to target with MoveFileExA's flags. False, the temporary file removed and
// the system's error set, when writing or moving fails; throws CCliError,
// failed and the reason, when no temporary file can be made.
bool MoveInThroughTemporary(const std::string& target, const std::string& bytes, DWORD moveFlags,
                            const std::string& failed, DWORD& error) {
    char temporary[MAX_PATH + 1] = {};
    // With 0 as the unique number, GetTempFileNameA picks a free name and also creates the empty
    // file, which must be removed on each failure from here on.
    if (::GetTempFileNameA(CFileAccess::FolderOf(target).c_str(), "tvl", 0, temporary) == 0) {
        throw CCliError::Failure(
            failed + "cannot make a temporary file beside it: " + CCliPlatform::ReasonOf(::GetLastError()));
    }
    bool done = false;
    // The fallback for a failure that leaves no system error behind. The caller should look at
    // error only when the result is false.
    error = ERROR_WRITE_FAULT;
    {
        // TRUNCATE_EXISTING fits because the file is already there. The handle shares nothing, so
        // the enclosing block must close it before the move, which would otherwise fail with a
        // sharing violation.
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

// The folder of this program when TAVELIN.dll is in it too, as install.cmd
// puts them: the add-in's folder, whose two files the add-in reads. Empty
// for a tavelin.exe anywhere else.
std::string AddInFolderOfThisProgram() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) return std::string();
    const std::string folder = CFileAccess::DirectoryOf(std::string(path, length));
    if (folder.empty()) return std::string();
    const DWORD attributes = ::GetFileAttributesA(CFileAccess::JoinPath(folder, "TAVELIN.dll").c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    return folder;
}

}  // namespace

// In text mode the C runtime would write "\n" as "\r\n" and drop the "\r" of each pair on reading,
// so this must come before the first byte goes through the streams.
void CCliPlatform::UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool CCliPlatform::StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

bool CCliPlatform::ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
    // Folders are told apart first, because CreateFileA without backup semantics refuses them with
    // an access error, which would read as "Permission denied".
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = "Is a directory";
        return false;
    }
    if (IsSpecialFile(path)) {
        reason = "not a regular file";
        return false;
    }
    // Others may go on reading and writing it: an editor may hold the document open.
    win::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        reason = ReasonOf(::GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    // A second check on the handle, since a device can also be opened by a name without the device
    // prefix, such as NUL. A size that cannot be asked gets the same reason.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.get(), &size)) {
        reason = "not a regular file";
        return false;
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > kMaxFileBytes) {
        reason = TooLargeReason();
        return false;
    }
    bool tooLarge = false;
    // The limit is passed on as well, because other programs may write to the file while it is
    // read and make it longer than the size just asked.
    if (!ReadAll(file.get(), static_cast<std::size_t>(size.QuadPart), kMaxFileBytes, bytes, tooLarge)) {
        reason = tooLarge ? TooLargeReason() : ReasonOf(::GetLastError());
        return false;
    }
    return true;
}

std::uint64_t CCliPlatform::SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967296 + 5 = 4294967301. The
    // cast must come before the shift, which would otherwise be done in 32 bits.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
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

// Handles are limited by memory only.
std::size_t CCliPlatform::OpenFilesAllowed() { return 1 << 16; }

std::string CCliPlatform::LoginName() {
    char name[257] = {};
    DWORD size = sizeof name;
    return ::GetUserNameA(name, &size) ? std::string(name) : std::string();
}

// The add-in's folder, so that editing one copy of the files changes the
// comments of both; else the user's own folder.
std::string CCliPlatform::UserConfigDirectory() {
    const std::string addInFolder = AddInFolderOfThisProgram();
    if (!addInFolder.empty()) return addInFolder;
    std::string appData = GetEnvironment("APPDATA");
    while (!appData.empty() && IsSeparator(appData.back())) appData.pop_back();
    if (appData.empty()) return std::string();
    return appData + "\\Tavelin";
}

std::vector<std::string> CCliPlatform::SystemDataDirectories() { return {}; }

// Makes missing parents first. The recursion stops at a folder that exists, at a path that is its
// own parent, or at ".", the current folder.
void CCliPlatform::MakeFolders(const std::string& path) {
    if (IsDirectory(path)) return;
    const std::string parent = CFileAccess::FolderOf(path);
    if (parent != path && parent != ".") MakeFolders(parent);
    if (!::CreateDirectoryA(path.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        // Another process may have made the folder since the first test; that counts as success,
        // while a file of that name does not.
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
    // Only a taken name gives false; the temporary file is gone by then, and what stood at path is
    // untouched. All other errors throw.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    throw CCliError::Failure(failed + ReasonOf(error));
}
