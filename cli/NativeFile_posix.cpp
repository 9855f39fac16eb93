/*
 * Wraps the POSIX calls: a call cut off by EINTR is repeated from the same offset, and WriteAll
 * adds up short counts, while ReadSome returns after one read, however short.
 */
#include "cli/NativeFile.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(NativeFile file, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

long long ReadSome(NativeFile file, char* into, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(file, into, size);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}
