/*
 * Keeps one temporary folder for the whole process and writes input files into it. The first call
 * of Directory, also from Write or Remove, makes the folder; the static owner there deletes it
 * with its contents at exit. Failures to make the folder or write a file go to FUZZ_CHECK, while
 * those of cleaning up are passed over.
 */
#include "fuzz/CFuzzFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzCheck.h"

namespace {

std::string MakeDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavelin-fuzz-XXXXXX";
    // mkdtemp puts the final name over the six X in place, so it needs the writable string.
    FUZZ_CHECK(::mkdtemp(&pattern[0]) != nullptr, "cannot make a folder for the input files");
    // Absolute, as the stores report the paths they read, also under a relative TMPDIR.
    return std::filesystem::absolute(pattern).string();
}

struct FolderOwner {
    std::string path = MakeDirectory();
    ~FolderOwner() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& CFuzzFile::Directory() {
    static const FolderOwner folder;
    return folder.path;
}

std::string CFuzzFile::Write(const std::string& name, const std::string& bytes) {
    const std::string path = Directory() + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0, "cannot write an input file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        FUZZ_CHECK(written > 0, "cannot write an input file");
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    return path;
}

void CFuzzFile::Remove(const std::string& name) { ::unlink((Directory() + "/" + name).c_str()); }
