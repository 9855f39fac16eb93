/*
 * Wraps the Win32 calls in requests of at most 1 GiB, so WriteAll loops over the pieces and a
 * ReadSome caller may get fewer bytes than asked for.
 */
#include "cli/NativeFile.h"

bool WriteAll(NativeFile file, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // The length is a 32-bit DWORD: an uncapped 4 GiB would be cast to 0.
        const DWORD chunk = size - done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size - done);
        DWORD written = 0;
        if (!::WriteFile(file, bytes + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

long long ReadSome(NativeFile file, char* into, std::size_t size) {
    DWORD got = 0;
    if (::ReadFile(file, into, size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size), &got, nullptr)) {
        return got;
    }
    // A pipe whose writer has gone has simply ended.
    return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}
