#include "fileio/CFileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fileio/UniqueFd.h"
#include "text/TextOps.h"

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

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of directory whose name equals name ignoring ASCII case, first in
// byte order; empty when there is none.
std::string FindCaseVariant(const std::string& directory, const std::string& name) {
    std::unique_ptr<DIR, CloseDir> dir(::opendir(directory.c_str()));
    if (!dir) return std::string();
    std::string best;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!text::EqualIgnoringAsciiCase(name, entry->d_name)) continue;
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

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

std::string CFileAccess::AbsolutePath(const std::string& path) {
    // Worked out on the text alone: ".." takes away the part before it, even
    // where that part is a symbolic link.
    const std::string full = (!path.empty() && path[0] == '/') ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        const std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    return result.empty() ? std::string("/") : result;
}

bool CFileAccess::QueryStatus(const std::string& path, std::string& absolutePath) {
    if (path.empty()) return false;
    const std::string directory = CFileAccess::FolderOf(path);
    std::string name = CFileAccess::FileNameOf(path);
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
    // Without waiting: a pipe put in the file's place must not hold the reader.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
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
