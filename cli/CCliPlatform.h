#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the program needs from the operating system, behind one face for POSIX
// and Windows. Paths are byte strings in the system's code page.
class CCliPlatform {
public:
    // Standard input and output carry bytes: no line-end translation, and
    // Ctrl-Z is not the end of the input.
    static void UseBinaryStandardStreams();
    static bool StandardInputIsTerminal();
    // Everything up to its end; throws CCliError past kMaxFileBytes.
    static std::string ReadStandardInput();
    static void WriteStandardOutput(const char* bytes, std::size_t size);
    static void WriteStandardOutput(const std::string& bytes) {
        WriteStandardOutput(bytes.data(), bytes.size());
    }
    static void WriteStandardError(const std::string& text);

    // The most bytes that the program reads from one file, so that a file
    // such as /dev/zero, or one too big to expand, gets a clear error.
    static const std::uint64_t kMaxFileBytes;
    static std::string TooLargeReason();  // "larger than ..., the most tavelin reads"

    // Reads the whole of a regular file, opened without waiting for a writer.
    // False when it cannot, with the reason in words ("not a regular file",
    // TooLargeReason(), or the system's).
    static bool ReadFile(const std::string& path, std::string& bytes, std::string& reason);
    // A file named on the command line, or standard input for "-"; checked to
    // be a regular file first. Throws CCliError naming it as what.
    static std::string ReadNamedFile(const std::string& path, const std::string& what);
    // The size of the file at path, or 0 when it cannot be asked.
    static std::uint64_t SizeOf(const std::string& path);
    // Whether anything is at path, as spelt; false with the reason in words when not.
    static bool Exists(const std::string& path, std::string& reason);
    static bool IsDirectory(const std::string& path);
    // There, but neither a regular file nor a folder: a pipe, a device. Such
    // a file can be read only once, and the add-in's stores read files only.
    static bool IsSpecialFile(const std::string& path);

#ifdef _WIN32
    // A system error code in the words that the POSIX build uses.
    static std::string ReasonOf(unsigned long error);
#endif

    // How many files this process may hold open at once, raised first as far
    // as the system lets it.
    static std::size_t OpenFilesAllowed();

    static std::string GetEnvironment(const char* name);  // empty when unset
    // The name the user logged in with ($USER$): the system's account of the
    // process's user; empty when it tells none.
    static std::string LoginName();
    // The program's configuration folder: the user's own (empty when
    // unknown), but on Windows the add-in's folder when tavelin.exe is
    // installed in it, beside TAVELIN.dll.
    static std::string UserConfigDirectory();
    // Where an installation keeps its default files, in the order they are
    // looked in when the user has none of their own. On POSIX the data
    // folders of the XDG base directories, tavelin's in each, with the
    // installation's own (set at build time) after the user's; none on
    // Windows, where the configuration folder is the add-in's.
    static std::vector<std::string> SystemDataDirectories();

    // Makes the folder and the folders above it that are missing (on POSIX
    // for this user alone, as a configuration folder should be). Throws
    // CCliError when it cannot.
    static void MakeFolders(const std::string& path);
    // Makes a new file at path with the bytes, whole or not at all: a
    // temporary file beside it, flushed, takes the name only if nothing has
    // it. False, writing nothing, when something is at path already; throws
    // CCliError on any other failure.
    static bool CreateNewFile(const std::string& path, const std::string& bytes);
#ifndef _WIN32
    // Writes a small file of this user's own (mode 0600), new or in place of
    // the old one: through a temporary file beside it, renamed over it with
    // signals held off, so that it is written whole or not at all. Only the
    // POSIX terminal keeps such a file, its history.
    static bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason);
#endif
};
