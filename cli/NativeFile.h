#pragma once
// The system's handle of an open file, for the platform files of the command
// line, and the one loop that writes all of a text to it.
#include <string>

#ifdef _WIN32
#include <windows.h>
using NativeFile = HANDLE;
#else
using NativeFile = int;
#endif

// Writes every byte, going on after short writes (and, on POSIX, interrupted
// ones). False at the first write that fails or writes nothing.
bool WriteAll(NativeFile file, const std::string& bytes);
