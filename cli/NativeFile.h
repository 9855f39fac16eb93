#pragma once
// The system's handle of an open file, for the platform files of the command
// line, and the loops that read and write all of a text through it.
#include <cstddef>
#include <string>

#ifdef _WIN32
#include <windows.h>
using NativeFile = HANDLE;
#else
using NativeFile = int;
#endif

// Writes every byte, going on after short writes (and, on POSIX, interrupted
// ones). False at the first write that fails or writes nothing.
bool WriteAll(NativeFile file, const char* bytes, std::size_t size);
inline bool WriteAll(NativeFile file, const std::string& bytes) {
    return WriteAll(file, bytes.data(), bytes.size());
}

// Reads up to size bytes: the count read, 0 at the end, -1 when the read fails.
long long ReadSome(NativeFile file, char* into, std::size_t size);

// Reads to the end of the file into bytes, or up to sizeHint when that is
// not 0 (the size that the system gives for the file). False when a read fails (errno, or GetLastError, says
// why) or when the file holds more than limit bytes (tooLarge is then set).
bool ReadAll(NativeFile file, std::size_t sizeHint, std::size_t limit, std::string& bytes, bool& tooLarge);
