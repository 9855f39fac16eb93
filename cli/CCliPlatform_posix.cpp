/*
 * Answers questions about paths, reads files whole, finds the user's and the system's folders, and
 * writes files whole or not at all. Both writers fill a temporary file in the target's own folder,
 * because link and rename work only within one file system, and then give it the final name in a
 * single step. In between they save errno as soon as a step may have failed, since closing or
 * unlinking could overwrite the reason.
 */
#include "cli/CCliPlatform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/CCliError.h"
#include "cli/NativeFile.h"
#include "fileio/CFileAccess.h"
#include "fileio/UniqueFd.h"

// Nothing to do: POSIX streams translate no line ends and give Ctrl-Z no meaning in the bytes
// read.
void CCliPlatform::UseBinaryStandardStreams() {}

bool CCliPlatform::StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

bool CCliPlatform::ReadFile(const std::string& path, std::string& bytes, std::string& reason) {
    // Without waiting: opening a pipe would wait for a writer.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st;
    // Asks the open descriptor and not the path, so the checks below and the read concern the same
    // file even if the path is given to another meanwhile.
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // Opening a folder for reading succeeds on POSIX, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
        reason = TooLargeReason();
        return false;
    }
    // The limit is passed on again because the file can grow after fstat. The flag tells that case
    // from a read error, whose reason is in errno.
    bool tooLarge = false;
    if (!ReadAll(fd.get(), static_cast<std::size_t>(st.st_size), kMaxFileBytes, bytes, tooLarge)) {
        reason = tooLarge ? TooLargeReason() : std::strerror(errno);
        return false;
    }
    return true;
}

std::uint64_t CCliPlatform::SizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

bool CCliPlatform::Exists(const std::string& path, std::string& reason) {
    struct stat st;
    // stat follows symbolic links, so a link whose target is gone counts as not there.
    if (::stat(path.c_str(), &st) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

bool CCliPlatform::IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CCliPlatform::IsSpecialFile(const std::string& path) {
    // stat only: opening a pipe to find out would take its bytes, or wait for a writer.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// A process may raise its soft limit up to the hard one without privileges, and the raise holds
// for the whole process. With 1024 soft and 4096 hard the result is 4096, or 1024 if the system
// refuses.
std::size_t CCliPlatform::OpenFilesAllowed() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    // An unlimited setting becomes 1048576, so that callers get an ordinary number to reckon with.
    return limit.rlim_cur == RLIM_INFINITY ? static_cast<std::size_t>(1) << 20
                                           : static_cast<std::size_t>(limit.rlim_cur);
}

namespace {

std::string HomeFolder() {
    std::string home = CCliPlatform::GetEnvironment("HOME");
    if (home.empty()) {
        // The entry lies in storage that a later getpwuid may overwrite, so the folder is copied
        // out at once. The result stays empty when neither source names one.
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir ? user->pw_dir : "";
    }
    return home;
}

// The folder of an XDG variable, else the default under home; relative ones are to be ignored.
std::string XdgFolder(const char* variable, const char* underHome) {
    const std::string named = CCliPlatform::GetEnvironment(variable);
    if (!named.empty() && named[0] == '/') return named;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + underHome;
}

}  // namespace

std::string CCliPlatform::LoginName() {
    // The account of the user the process runs as, as the system knows it;
    // LOGNAME and USER only where it has none.
    if (const passwd* user = ::getpwuid(::geteuid())) {
        if (user->pw_name && *user->pw_name) return user->pw_name;
    }
    const std::string logName = GetEnvironment("LOGNAME");
    return logName.empty() ? GetEnvironment("USER") : logName;
}

std::string CCliPlatform::UserConfigDirectory() {
    const std::string config = XdgFolder("XDG_CONFIG_HOME", "/.config");
    return config.empty() ? std::string() : config + "/tavelin";
}

std::vector<std::string> CCliPlatform::SystemDataDirectories() {
    std::vector<std::string> folders;
    // Keeps the order of the calls, which is the order of the search: a folder named twice stays
    // at its earlier place. Relative folders are dropped.
    const auto add = [&folders](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (folder.empty() || folder[0] != '/') return;
        for (const std::string& known : folders) {
            if (known == folder) return;
        }
        folders.push_back(folder);
    };
    const std::string dataHome = XdgFolder("XDG_DATA_HOME", "/.local/share");
    if (!dataHome.empty()) add(dataHome + "/tavelin");
#ifdef TAVELIN_DATA_DIR
    add(TAVELIN_DATA_DIR);  // where this build installs them
#endif
    std::string dirs = GetEnvironment("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // Empty pieces are skipped, since each would otherwise become "/tavelin", which add
        // accepts as absolute. "/a::/b" gives "/a/tavelin" and "/b/tavelin".
        if (end > start) add(dirs.substr(start, end - start) + "/tavelin");
        start = end + 1;
    }
    return folders;
}

void CCliPlatform::MakeFolders(const std::string& path) {
    if (IsDirectory(path)) return;
    const std::string parent = CFileAccess::FolderOf(path);
    // Climbs until a folder exists, then makes the missing ones from the top down as the calls
    // return. The comparison ends the climb where FolderOf gives back the path itself.
    if (parent != path) MakeFolders(parent);
    // Another process may make the folder after the test above; that counts as success, but a file
    // of that name does not.
    if (::mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && IsDirectory(path))) {
        const int error = errno;
        throw CCliError::Failure(
            "cannot make the folder '" + path +
            "': " + (error == EEXIST ? std::string("a file has that name") : std::strerror(error)));
    }
}

bool CCliPlatform::CreateNewFile(const std::string& path, const std::string& bytes) {
    const std::string failed = "cannot write '" + path + "': ";
    std::string temporary =
        CFileAccess::FolderOf(path) + "/." + CFileAccess::FileNameOf(path) + ".tavelin-XXXXXX";
    // mkstemp writes the name it chose over the X's, hence the pointer into the string; link and
    // unlink below need that name.
    UniqueFd fd(::mkstemp(&temporary[0]));
    if (fd.get() < 0) {
        throw CCliError::Failure(failed + "cannot make a temporary file beside it: " + std::strerror(errno));
    }
    // mkstemp makes it for this user alone; a new file gets what the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode becomes 0666 & ~022, that is 0644. The umask can be read only
    // by setting it, so it was cleared and put back above.
    bool written =
        ::fchmod(fd.get(), 0666 & ~mask) == 0 && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    int error = errno;
    // Some file systems report a failed write only on closing. An earlier failure keeps its own
    // errno, as written is then already false.
    if (!fd.Close() && written) {
        written = false;
        error = errno;
    }
    // A second name for the written file, which link(2) gives only when the
    // name is free: no file is ever replaced, nor seen half written.
    if (written && ::link(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    ::unlink(temporary.c_str());
    if (written) {
        // Flushing the folder makes the new name itself last through a crash. The result is
        // ignored, because the file is already in place.
        UniqueFd folder(::open(CFileAccess::FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder) (void)::fsync(folder.get());
        return true;
    }
    // The name was taken, which link reports and the caller gets as an answer; other failures
    // throw.
    if (error == EEXIST) return false;
    throw CCliError::Failure(failed + std::strerror(error));
}

bool CCliPlatform::WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason) {
    // No signal may come between the temporary file's making and its rename,
    // which would leave it behind.
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &old);
    std::string temporary = CFileAccess::FolderOf(path) + "/." + CFileAccess::FileNameOf(path) + ".XXXXXX";
    UniqueFd fd(::mkstemp(&temporary[0]));  // mode 0600
    // Noted now because the descriptor is closed before the cleanup, which may unlink only a file
    // that mkstemp really made.
    const bool made = static_cast<bool>(fd);
    bool done = made && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    int error = errno;
    if (made && !fd.Close() && done) {
        done = false;
        error = errno;
    }
    // rename replaces the old file in one step; until it succeeds the old contents stay as they
    // were.
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        reason = "cannot write '" + path + "': " + std::strerror(error);
        // Done while signals are still held off, so that the temporary file is gone before one can
        // end the program.
        if (made) ::unlink(temporary.c_str());
    }
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    return done;
}
