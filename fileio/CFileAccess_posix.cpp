#include "fileio/CFileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

// Letter case. The add-in's first load asks for "CommTemp.txt" while Reload and
// GetFilePath spell it "Commtemp.txt"; on Windows both name the same file. Here
// a name that is not found as spelt is looked up in its directory ignoring ASCII
// case: the exact spelling always wins (it is tried first), and among several
// case-variants the first in byte order is taken. The status then reports that
// entry's absolute path, so a later read opens the entry that really exists.
//
// There is no "share mode" on POSIX: the read-only open is the whole guarantee.

namespace {

struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == '\0' || AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return b[i] == '\0';
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Splits path into the directory to list and the entry name.
void SplitPath(const std::string& path, std::string& directory, std::string& name) {
    const std::size_t last = path.rfind('/');
    if (last == std::string::npos) {
        directory = ".";
        name = path;
        return;
    }
    directory = last == 0 ? std::string("/") : path.substr(0, last);
    name = path.substr(last + 1);
}

// The entry of directory whose name equals name ignoring ASCII case, first in
// byte order; empty when there is none.
std::string FindCaseVariant(const std::string& directory, const std::string& name) {
    std::unique_ptr<DIR, CloseDir> dir(::opendir(directory.c_str()));
    if (!dir) return std::string();
    std::string best;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!EqualIgnoringAsciiCase(name, entry->d_name)) continue;
        if (best.empty() || std::string(entry->d_name) < best) best = entry->d_name;
    }
    return best;
}

struct FreeChars {
    void operator()(char* p) const { std::free(p); }
};

std::string AbsoluteDirectory(const std::string& directory) {
    const std::unique_ptr<char, FreeChars> resolved(::realpath(directory.c_str(), nullptr));
    return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

bool CFileAccess::QueryStatus(const std::string& path, std::string& absolutePath) {
    if (path.empty()) return false;
    std::string directory;
    std::string name;
    SplitPath(path, directory, name);
    if (name.empty()) return false;

    // Anything that exists counts, as on Windows: a directory in the file's
    // place is found here and then fails to read.
    if (!Exists(path)) {
        name = FindCaseVariant(directory, name);
        if (name.empty()) return false;
    }
    std::string absolute = AbsoluteDirectory(directory);
    if (absolute.empty()) return false;
    if (absolute.back() != '/') absolute += '/';
    absolutePath = absolute + name;
    return true;
}

bool CFileAccess::ReadWhole(const std::string& path, std::string& bytes) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

    std::string content(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(fd.get(), &content[done], content.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;  // the file shrank since fstat: keep what is there
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    bytes.swap(content);
    return true;
}
