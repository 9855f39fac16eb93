// Preloaded into tavelin (LD_PRELOAD) by the fault tests, it makes the file
// system behave as one that the test machine does not have, or lets another
// program act at the one moment a test needs:
//   TAVELIN_SHIM_NO_EXCHANGE   renameat2 knows no RENAME_EXCHANGE (EINVAL), as on vfat or NFS
//   TAVELIN_SHIM_NO_TMPFILE    no unnamed temporary files (EOPNOTSUPP)
//   TAVELIN_SHIM_AT_RENAME     what happens at the first rename that puts a file in a
//                              document's place:
//                                kill       the program is killed (SIGKILL) just before it
//                                fail       it fails with EIO
//                                save:TEXT  another program saves TEXT over the document by a
//                                           rename just before it, after tavelin's last check
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Set(const char* name) { return std::getenv(name) != nullptr; }

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned);
using RenameAt = int (*)(int, const char*, int, const char*);
using OpenAt = int (*)(int, const char*, int, ...);

// The temporary files are hidden: a rename onto a name without the dot is
// the one into a document's place.
bool IntoDocument(const char* to) {
    const char* name = std::strrchr(to, '/');
    name = name ? name + 1 : to;
    return name[0] != '.';
}

// False when the rename is to fail (errno set).
bool AtRename(int folder, const char* to) {
    static bool done = false;
    const char* what = std::getenv("TAVELIN_SHIM_AT_RENAME");
    if (!what || done || !IntoDocument(to)) return true;
    done = true;
    if (std::strcmp(what, "kill") == 0) ::raise(SIGKILL);
    if (std::strcmp(what, "fail") == 0) {
        errno = EIO;
        return false;
    }
    if (std::strncmp(what, "save:", 5) == 0) {
        const std::string saved = std::string(to) + ".saved";
        const int fd = Next<OpenAt>("openat")(folder, saved.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string text = what + 5;
        if (fd >= 0) {
            (void)::write(fd, text.data(), text.size());
            ::close(fd);
        }
        Next<RenameAt>("renameat")(folder, saved.c_str(), folder, to);
    }
    return true;
}

}  // namespace

extern "C" {

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if ((flags & RENAME_EXCHANGE) && Set("TAVELIN_SHIM_NO_EXCHANGE")) {
        errno = EINVAL;
        return -1;
    }
    if (!AtRename(toFolder, to)) return -1;
    return Next<RenameAt2>("renameat2")(fromFolder, from, toFolder, to, flags);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (!AtRename(toFolder, to)) return -1;
    return Next<RenameAt>("renameat")(fromFolder, from, toFolder, to);
}

int rename(const char* from, const char* to) {
    if (!AtRename(AT_FDCWD, to)) return -1;
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

static int OpenAtWith(const char* real, int folder, const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE && Set("TAVELIN_SHIM_NO_TMPFILE")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return Next<OpenAt>(real)(folder, path, flags, mode);
}

// The mode comes only with O_CREAT or O_TMPFILE.
#define TAVELIN_SHIM_OPENAT(function)                                \
    int function(int folder, const char* path, int flags, ...) {     \
        mode_t mode = 0;                                             \
        if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) { \
            va_list arguments;                                       \
            va_start(arguments, flags);                              \
            mode = va_arg(arguments, mode_t);                        \
            va_end(arguments);                                       \
        }                                                            \
        return OpenAtWith(#function, folder, path, flags, mode);     \
    }

TAVELIN_SHIM_OPENAT(openat)
TAVELIN_SHIM_OPENAT(openat64)

}  // extern "C"
