/*
 * Reads standard input or a named file whole into memory, writes the standard streams and looks up
 * environment variables. Failed reads and failed writes to standard output throw CCliError; a
 * failed write to standard error is passed over, as there is nowhere left to tell it.
 */
#include "cli/CCliPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/CCliError.h"

// The parts that standard C gives on both systems.

// Three times this must fit in the 32-bit program's memory, beside the engine's work.
const std::uint64_t CCliPlatform::kMaxFileBytes = 256u << 20;

// The figure is spelt out, so it must change together with kMaxFileBytes: 256u << 20 is 268435456
// bytes, or 256 MiB.
std::string CCliPlatform::TooLargeReason() { return "larger than 256 MiB, the most tavelin reads"; }

std::string CCliPlatform::ReadStandardInput() {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        // Tested before the append, so the string never outgrows the limit; input of exactly that
        // size still passes.
        if (bytes.size() + got > kMaxFileBytes) {
            throw CCliError::Failure("standard input is " + TooLargeReason());
        }
        bytes.append(buffer, got);
        // fread gives less than asked only at the end or on an error, and ferror below tells the
        // two apart.
        if (got < sizeof buffer) break;
    }
    // A program started with standard input closed has no selection to give.
    if (std::ferror(stdin) && errno != EBADF) {
        throw CCliError::Failure(std::string("cannot read standard input: ") + std::strerror(errno));
    }
    return bytes;
}

std::string CCliPlatform::ReadNamedFile(const std::string& path, const std::string& what) {
    if (path == "-") return ReadStandardInput();
    if (IsSpecialFile(path))
        throw CCliError::Failure("the " + what + " '" + path + "' is not a regular file");
    std::string bytes;
    std::string reason;
    if (!ReadFile(path, bytes, reason)) {
        throw CCliError::Failure("cannot read the " + what + " '" + path + "': " + reason);
    }
    return bytes;
}

void CCliPlatform::WriteStandardOutput(const char* bytes, std::size_t size) {
    const bool written = std::fwrite(bytes, 1, size, stdout) == size;
    // Flushed at once, so that a full disk or a closed pipe shows here and not unnoticed at exit.
    if (!written || std::fflush(stdout) != 0) {
        throw CCliError::Failure(std::string("cannot write standard output: ") + std::strerror(errno));
    }
}

void CCliPlatform::WriteStandardError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string CCliPlatform::GetEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
