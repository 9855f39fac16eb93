#pragma once
#include <string>

// What the program needs from the operating system, behind one face for POSIX
// and Windows. Paths are byte strings in the system's code page.
class CCliPlatform {
public:
    // Standard input and output carry bytes: no line-end translation, and
    // Ctrl-Z is not the end of the input.
    static void UseBinaryStandardStreams();
    static bool StandardInputIsTerminal();
    static std::string ReadStandardInput();  // everything up to its end
    static void WriteStandardOutput(const std::string& bytes);
    static void WriteStandardError(const std::string& text);

    // Reads the whole file. False when it cannot, with the reason in words.
    static bool ReadFile(const std::string& path, std::string& bytes, std::string& reason);
    // Whether anything is at path, as spelt; false with the reason in words when not.
    static bool Exists(const std::string& path, std::string& reason);
    static bool IsDirectory(const std::string& path);
    // There, but neither a regular file nor a folder: a pipe, a device. Such
    // a file can be read only once, and the add-in's stores read files only.
    static bool IsSpecialFile(const std::string& path);
    // Marked read-only for everyone (no write bit; the read-only attribute).
    static bool IsReadOnly(const std::string& path);
    // Whether this user may change the file itself, not merely the folder it
    // lies in; false with the reason in words when not.
    static bool MayWrite(const std::string& path, std::string& reason);

    static std::string GetEnvironment(const char* name);  // empty when unset
    // The per-user configuration folder of the program; empty when unknown.
    static std::string UserConfigDirectory();

    // Makes the folder and the folders above it that are missing (on POSIX
    // for this user alone, as a configuration folder should be). Throws
    // CCliError when it cannot.
    static void MakeFolders(const std::string& path);
    // Makes a new file at path with the bytes, whole or not at all: a
    // temporary file beside it, flushed, takes the name only if nothing has
    // it. False, writing nothing, when something is at path already; throws
    // CCliError on any other failure.
    static bool CreateNewFile(const std::string& path, const std::string& bytes);

    // Gives the file at path the new contents: writes a temporary file in the
    // same folder and renames it over the original, so that the original is
    // either replaced whole or left untouched. Refuses a file that this user
    // may not write. Throws CCliError on failure.
    static void ReplaceContents(const std::string& path, const std::string& bytes);
};
