#include "cli/CInPlaceDocument.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/NativeFile.h"
#include "fileio/CFileAccess.h"
#include "fileio/UniqueFd.h"

namespace {

// The signals that end a program by default and that a user or a session
// sends: while one of our temporary files has a name, they wait.
sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
    return set;
}

class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t set = EndingSignals();
        ::sigprocmask(SIG_BLOCK, &set, &m_old);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &m_old, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_old;
};

// Where the system has no unnamed temporary files: the named ones that exist,
// removed by a handler when a signal ends the program. The list changes only
// while those signals are held, so the handler never sees it half changed.
struct NamedTemporary {
    int folder;
    char name[NAME_MAX + 1];
    NamedTemporary* next;
};
NamedTemporary* g_namedTemporaries = nullptr;
struct sigaction g_oldActions[4];
const int kHandledSignals[4] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemoveNamedTemporaries(int signal) {
    for (NamedTemporary* t = g_namedTemporaries; t; t = t->next) ::unlinkat(t->folder, t->name, 0);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void AddNamedTemporary(NamedTemporary* temporary) {
    SignalsHeld held;
    if (!g_namedTemporaries) {
        struct sigaction action {};
        action.sa_handler = RemoveNamedTemporaries;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < 4; ++i) ::sigaction(kHandledSignals[i], &action, &g_oldActions[i]);
    }
    temporary->next = g_namedTemporaries;
    g_namedTemporaries = temporary;
}

void DropNamedTemporary(NamedTemporary* temporary) {
    SignalsHeld held;
    for (NamedTemporary** t = &g_namedTemporaries; *t; t = &(*t)->next) {
        if (*t != temporary) continue;
        *t = temporary->next;
        break;
    }
    if (!g_namedTemporaries) {
        for (int i = 0; i < 4; ++i) ::sigaction(kHandledSignals[i], &g_oldActions[i], nullptr);
    }
}

// ---- Temporary names that tell their writer ----------------------------------

// A SIGKILL can leave a named temporary file behind (the new text not yet in
// the document's place, or the old one just set aside). Its name holds the
// writer's process id and start time, ".tavelin-PID-START-XXXXXX", so that a
// later run can tell a leftover from the file of a writer at work.

// The start time of a process, in clock ticks after the boot, as /proc gives it.
bool StartTimeOf(const std::string& process, unsigned long long& start) {
    const std::string path = "/proc/" + process + "/stat";
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    char line[4096];
    const long long got = ReadSome(fd.get(), line, sizeof line - 1);
    if (got <= 0) return false;
    line[got] = '\0';
    // The command name, in parentheses, may hold blanks and parentheses itself.
    const char* field = std::strrchr(line, ')');
    if (!field) return false;
    // The start time is the 22nd field, the 20th after the name.
    for (int i = 0; i < 20; ++i) {
        field = std::strchr(field + 1, ' ');
        if (!field) return false;
    }
    char* end = nullptr;
    start = std::strtoull(field + 1, &end, 10);
    return end != field + 1;
}

const std::string& WriterStamp() {
    static const std::string stamp = [] {
        unsigned long long start = 0;
        if (!StartTimeOf("self", start)) start = 0;  // unknown: only the process id tells
        return ".tavelin-" + std::to_string(::getpid()) + "-" + std::to_string(start) + "-";
    }();
    return stamp;
}

std::string TemporaryName() {
    static unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    static const unsigned long long pid = static_cast<unsigned long long>(::getpid());
    unsigned long long seed =
        (pid << 32) ^ static_cast<unsigned long long>(now.tv_nsec) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = WriterStamp();
    for (int i = 0; i < 6; ++i) {
        name += kLetters[seed % 62];
        seed /= 62;
    }
    return name;
}

// Reads the digits at text, moving it past them; false without any or past limit.
bool ReadNumber(const char*& text, unsigned long long limit, unsigned long long& number) {
    number = 0;
    const char* start = text;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (text - start == 19) return false;  // more than any process id or start time has
        number = number * 10 + static_cast<unsigned long long>(*text - '0');
    }
    return text != start && number <= limit;
}

// Whether name is a temporary file of a writer that is gone: no process has
// its id, or the one that has it started at another time.
bool IsLeftover(const char* name) {
    static const char kPrefix[] = ".tavelin-";
    if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return false;
    const char* at = name + sizeof kPrefix - 1;
    unsigned long long pid = 0;
    unsigned long long start = 0;
    if (!ReadNumber(at, INT_MAX, pid) || pid == 0 || *at++ != '-') return false;
    if (!ReadNumber(at, ULLONG_MAX, start) || *at++ != '-') return false;
    if (std::strlen(at) != 6) return false;
    for (; *at; ++at) {
        if (!((*at >= 'a' && *at <= 'z') || (*at >= 'A' && *at <= 'Z') || (*at >= '0' && *at <= '9'))) {
            return false;
        }
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    unsigned long long now = 0;
    return start != 0 && StartTimeOf(std::to_string(pid), now) && now != start;
}

// Removes what killed writers left in the folder. Under the folder's lock: a
// writer at work holds it from the moment its temporary file gets a name (an
// unnamed one) until the name is gone.
void RemoveLeftovers(int folder) {
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    DIR* entries = ::fdopendir(copy);
    if (!entries) {
        ::close(copy);
        return;
    }
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        if (entry->d_name[0] != '.' || !IsLeftover(entry->d_name)) continue;
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// Every tavelin takes the folder's lock for the last check and the exchange,
// so that two never interleave them. Advisory: where the system refuses it
// (a folder opened without read permission), the checks still run.
class FolderLock {
public:
    explicit FolderLock(int folder) {
        while (::flock(folder, LOCK_EX) != 0) {
            if (errno != EINTR) return;
        }
        m_folder = folder;
    }
    ~FolderLock() {
        if (m_folder >= 0) ::flock(m_folder, LOCK_UN);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_folder = -1;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool InOneOfMyGroups(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    }
    return false;
}

struct ExtendedAttribute {
    std::string name;
    std::string value;
};

// Every extended attribute of the open file (its ACL among them); false with
// errno set when they cannot be read.
bool ReadExtendedAttributes(int fd, std::vector<ExtendedAttribute>& attributes) {
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP;  // a file system without any
        if (size == 0) return true;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return false;
    }
    for (std::size_t at = 0; at < names.size();) {
        ExtendedAttribute attribute;
        attribute.name = names.data() + at;
        at += attribute.name.size() + 1;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, attribute.name.c_str(), nullptr, 0);
            if (size < 0 && errno == ENODATA) break;  // gone meanwhile: the final check sees it
            if (size < 0) return false;
            attribute.value.resize(static_cast<std::size_t>(size));
            const ssize_t got =
                ::fgetxattr(fd, attribute.name.c_str(), &attribute.value[0], attribute.value.size());
            if (got >= 0) {
                attribute.value.resize(static_cast<std::size_t>(got));
                attributes.push_back(std::move(attribute));
                break;
            }
            if (errno != ERANGE) return false;
        }
    }
    return true;
}

// The folder at path, opened relative to at: to read where this user may,
// else only to reach the files in it.
int OpenFolder(int at, const std::string& path) {
    const int fd = ::openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::openat(at, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What the symbolic link name in folder holds; false with errno set.
bool ReadLink(int folder, const std::string& name, std::size_t sizeHint, std::string& target) {
    target.assign(sizeHint + 1, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(folder, name.c_str(), &target[0], target.size());
        if (got < 0) return false;
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return true;
        }
        target.assign(target.size() * 2, '\0');
    }
}

}  // namespace

struct CInPlaceDocument::State {
    InPlacePolicy policy;
    // The folder that holds the file (of a symbolic link: the file it names),
    // open, and the file's name in it: every later step works relative to
    // that folder, however long its path is.
    UniqueFd folder;
    std::string folderPath;  // for messages
    std::string name;
    struct stat before {};
    std::vector<ExtendedAttribute> attributes;
    std::string text;

    UniqueFd temporary;
    std::string unwritten;   // small pieces, gathered for one write
    NamedTemporary named{};  // set only where the system has no unnamed temporary files
    bool hasName = false;

    ~State() {
        temporary.Close();
        if (hasName) {
            ::unlinkat(folder.get(), named.name, 0);
            DropNamedTemporary(&named);
        }
    }

    void DropName() {
        if (!hasName) return;
        DropNamedTemporary(&named);
        hasName = false;
    }
};

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw CCliError::Failure("cannot write '" + path + "': " + reason);
}

[[noreturn]] void FailWithErrno(const std::string& path, int error) { Fail(path, std::strerror(error)); }

[[noreturn]] void Changed(const std::string& path) {
    throw CCliError::Failure("'" + path + "' changed while tavelin ran; it was left as it is");
}

[[noreturn]] void Unreadable(const std::string& path, int error) {
    throw CCliError::Failure("cannot read the document '" + path + "': " + std::strerror(error));
}

// The same file with the same contents as far as its status tells, but for
// the change time, which a rename sets.
bool SameFileAndContents(const struct stat& now, const struct stat& was) {
    return now.st_dev == was.st_dev && now.st_ino == was.st_ino && now.st_size == was.st_size &&
           now.st_mode == was.st_mode && now.st_uid == was.st_uid && now.st_gid == was.st_gid &&
           now.st_nlink == was.st_nlink && SameTime(now.st_mtim, was.st_mtim);
}

// What a rename may not lose about the file, or this user may not do to it.
void CheckReplaceable(const std::string& path, int folder, const std::string& name, const struct stat& st,
                      const InPlacePolicy& policy) {
    // By its mode bits rather than access(2), so that a file marked read-only
    // stays unchanged even for root.
    if ((st.st_mode & 0222) == 0) throw CCliError::Failure("'" + path + "' is read-only");
    // The rename needs only the folder's write permission: without this check
    // a user could replace a file that is not theirs to change.
    if (::faccessat(folder, name.c_str(), W_OK, 0) != 0) FailWithErrno(path, errno);
    const bool root = ::geteuid() == 0;
    if (!policy.allowNewOwner && !root && st.st_uid != ::geteuid()) {
        Fail(path,
             "it belongs to another user, and the new file would belong to you "
             "(--allow-new-owner replaces it all the same)");
    }
    if (!policy.allowNewOwner && !root && !InOneOfMyGroups(st.st_gid)) {
        Fail(path,
             "its group is not one of yours, so the new file could not keep it "
             "(--allow-new-owner replaces it all the same)");
    }
    if (!policy.breakHardLinks && st.st_nlink > 1) {
        Fail(path, "it has " + std::to_string(st.st_nlink - 1) + " more hard link" +
                       (st.st_nlink > 2 ? "s" : "") +
                       ", which would keep the old text "
                       "(--break-hard-links replaces it all the same)");
    }
}

// Opens the folder that holds the document and finds the file's name in it.
// A symbolic link stays a link: it is followed to the file it names, each
// link read relative to the folder it lies in, so that no path is ever
// longer than the one given or a link's own.
void Locate(const std::string& path, UniqueFd& folder, std::string& folderPath, std::string& name) {
    folderPath = CFileAccess::FolderOf(path);
    name = CFileAccess::FileNameOf(path);
    folder.Reset(OpenFolder(AT_FDCWD, folderPath));
    for (int links = 0;; ++links) {
        if (!folder) Unreadable(path, errno);
        if (name.empty() || name == "." || name == "..") {
            throw CCliError::Failure("'" + path + "' is not a regular file");
        }
        struct stat st;
        if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
            return;  // what is not there is told when it is opened
        }
        if (links == 40) Unreadable(path, ELOOP);
        std::string target;
        if (!ReadLink(folder.get(), name, static_cast<std::size_t>(st.st_size), target))
            Unreadable(path, errno);
        if (target.empty()) Unreadable(path, ENOENT);
        const bool absolute = target[0] == '/';
        const std::string into = CFileAccess::FolderOf(target);
        if (absolute) {
            folderPath = into;
        } else if (into != ".") {
            folderPath = folderPath == "." ? into : CFileAccess::JoinPath(folderPath, into);
        }
        folder.Reset(OpenFolder(absolute ? AT_FDCWD : folder.get(), into));
        name = CFileAccess::FileNameOf(target);
    }
}

}  // namespace

// Its folder and, once it is written, its temporary file.
const std::size_t CInPlaceDocument::kFilesHeld = 2;

CInPlaceDocument::CInPlaceDocument(const std::string& path, const InPlacePolicy& policy)
    : m_path(path), m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.policy = policy;
    Locate(path, s.folder, s.folderPath, s.name);

    // Opened without waiting, so that a pipe in the document's place cannot hold us.
    UniqueFd fd(
        ::openat(s.folder.get(), s.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!fd) Unreadable(path, errno);
    if (::fstat(fd.get(), &s.before) != 0) Unreadable(path, errno);
    if (!S_ISREG(s.before.st_mode)) throw CCliError::Failure("'" + path + "' is not a regular file");
    if (static_cast<std::uint64_t>(s.before.st_size) > CCliPlatform::kMaxFileBytes) {
        throw CCliError::Failure("the document '" + path + "' is " + CCliPlatform::TooLargeReason());
    }
    CheckReplaceable(path, s.folder.get(), s.name, s.before, policy);
    if (!ReadExtendedAttributes(fd.get(), s.attributes)) {
        throw CCliError::Failure("cannot read the extended attributes of '" + path +
                                 "': " + std::strerror(errno));
    }
    bool tooLarge = false;
    if (!ReadAll(fd.get(), static_cast<std::size_t>(s.before.st_size), CCliPlatform::kMaxFileBytes, s.text,
                 tooLarge)) {
        throw CCliError::Failure("cannot read the document '" + path +
                                 "': " + (tooLarge ? CCliPlatform::TooLargeReason() : std::strerror(errno)));
    }
}

CInPlaceDocument::~CInPlaceDocument() = default;

std::string CInPlaceDocument::TakeText() { return std::move(m_state->text); }

const std::string& CInPlaceDocument::GetFolder() const { return m_state->folderPath; }

void CInPlaceDocument::CheckUnchanged() const {
    const State& s = *m_state;
    struct stat now;
    if (::fstatat(s.folder.get(), s.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) Changed(m_path);
    // The change time catches what keeps the size and sets the old
    // modification time back, and every change of mode, owner or ACL.
    if (!SameFileAndContents(now, s.before) || !SameTime(now.st_ctim, s.before.st_ctim)) Changed(m_path);
    // What made the file replaceable at the start (its mode, owner, group and
    // ACL) is all the same, so it still is: no need to ask the system again.
}

void CInPlaceDocument::Write(const char* bytes, std::size_t size) {
    State& s = *m_state;
    if (!s.temporary) {
        // Unnamed until it is whole: nothing is left behind whatever ends the program.
        s.temporary.Reset(::openat(s.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (!s.temporary && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int attempt = 0;; ++attempt) {
                const std::string name = TemporaryName();
                SignalsHeld held;
                s.temporary.Reset(
                    ::openat(s.folder.get(), name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
                if (s.temporary) {
                    s.named.folder = s.folder.get();
                    std::memcpy(s.named.name, name.c_str(), name.size() + 1);
                    AddNamedTemporary(&s.named);
                    s.hasName = true;
                    break;
                }
                if (errno != EEXIST || attempt == 100) break;
            }
        }
        if (!s.temporary)
            Fail(m_path, std::string("cannot make a temporary file beside it: ") + std::strerror(errno));
    }
    // Small pieces go out together, large ones as they are.
    const std::size_t kGathered = 65536;
    if (s.unwritten.size() + size <= kGathered) {
        s.unwritten.append(bytes, size);
        return;
    }
    if (!WriteAll(s.temporary.get(), s.unwritten.data(), s.unwritten.size())) FailWithErrno(m_path, errno);
    s.unwritten.clear();
    if (size <= kGathered) {
        s.unwritten.assign(bytes, size);
    } else if (!WriteAll(s.temporary.get(), bytes, size)) {
        FailWithErrno(m_path, errno);
    }
}

void CInPlaceDocument::Finish() {
    State& s = *m_state;
    if (!s.temporary) Write("", 0);
    const int fd = s.temporary.get();
    if (!WriteAll(fd, s.unwritten.data(), s.unwritten.size())) FailWithErrno(m_path, errno);
    std::string().swap(s.unwritten);
    const struct stat& was = s.before;

    // Owner and group first: a change of owner clears the setuid and setgid bits.
    struct stat made;
    if (::fstat(fd, &made) != 0) FailWithErrno(m_path, errno);
    if ((made.st_uid != was.st_uid || made.st_gid != was.st_gid) &&
        ::fchown(fd, was.st_uid, was.st_gid) != 0 && !s.policy.allowNewOwner) {
        Fail(m_path, std::string("cannot give the new file its owner: ") + std::strerror(errno));
    }
    for (const ExtendedAttribute& attribute : s.attributes) {
        if (::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) == 0) {
            continue;
        }
        const int error = errno;
        // One that the new file has already, such as a security label, is kept.
        std::string has(attribute.value.size() + 1, '\0');
        const ssize_t got = ::fgetxattr(fd, attribute.name.c_str(), &has[0], has.size());
        if (got >= 0 && has.compare(0, static_cast<std::size_t>(got), attribute.value) == 0 &&
            static_cast<std::size_t>(got) == attribute.value.size()) {
            continue;
        }
        Fail(m_path, "cannot keep its extended attribute '" + attribute.name + "': " + std::strerror(error));
    }
    if (::fchmod(fd, was.st_mode & 07777) != 0) FailWithErrno(m_path, errno);
}

void CInPlaceDocument::Flush() {
    if (::fsync(m_state->temporary.get()) != 0) FailWithErrno(m_path, errno);
}

std::vector<std::string> CInPlaceDocument::FlushAll(const std::vector<CInPlaceDocument*>& documents) {
    std::vector<std::string> failures(documents.size());
    // A few are flushed one by one; for many, one flush of each file system
    // they lie on waits once instead of once a file.
    const std::size_t kManyFrom = 16;
    if (documents.size() < kManyFrom) return FlushEach(documents);
    std::vector<dev_t> flushed;
    std::vector<std::string> reasons;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const State& s = *documents[i]->m_state;
        std::size_t at = 0;
        while (at < flushed.size() && flushed[at] != s.before.st_dev) ++at;
        if (at == flushed.size()) {
            flushed.push_back(s.before.st_dev);
            reasons.push_back(::syncfs(s.temporary.get()) == 0 ? std::string() : std::strerror(errno));
        }
        if (!reasons[at].empty()) failures[i] = "cannot write '" + documents[i]->m_path + "': " + reasons[at];
    }
    return failures;
}

namespace {

// Gives the unnamed temporary file a name in the folder, for the exchange.
std::string LinkTemporary(const std::string& path, int temporary, int folder) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(temporary);
    for (int attempt = 0;; ++attempt) {
        const std::string name = TemporaryName();
        if (::linkat(AT_FDCWD, procPath.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        if (errno == ENOENT && ::linkat(temporary, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return name;
        if (errno != EEXIST || attempt == 100) FailWithErrno(path, errno);
    }
}

bool Exchange(int folder, const std::string& a, const std::string& b) {
    return ::renameat2(folder, a.c_str(), folder, b.c_str(), RENAME_EXCHANGE) == 0;
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void CInPlaceDocument::Commit() {
    State& s = *m_state;
    const int folder = s.folder.get();
    // The temporary file has a name from here to the end, or the old
    // document once they are exchanged: none of the ending signals strikes
    // in between.
    SignalsHeld held;
    const FolderLock lock(folder);
    const std::string aside =
        s.hasName ? std::string(s.named.name) : LinkTemporary(m_path, s.temporary.get(), folder);
    // Removes the name unless it is the named temporary file's, which the state removes.
    auto dropAside = [&] {
        if (!s.hasName) ::unlinkat(folder, aside.c_str(), 0);
    };
    try {
        CheckUnchanged();
    } catch (...) {
        dropAside();
        throw;
    }
    if (!Exchange(folder, aside, s.name)) {
        const int error = errno;
        if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
            dropAside();
            FailWithErrno(m_path, error);
        }
        // A file system without the exchange: the check above, under the
        // lock that every tavelin takes, has the last word.
        if (::renameat(folder, aside.c_str(), folder, s.name.c_str()) != 0) {
            const int renameError = errno;
            dropAside();
            FailWithErrno(m_path, renameError);
        }
        s.DropName();
        s.temporary.Close();
        return;
    }
    // The new text stands; what the exchange set aside must be the file that
    // was read. If it is not, another program saved the document after the
    // check, and its file goes back.
    struct stat setAside;
    const bool found = ::fstatat(folder, aside.c_str(), &setAside, AT_SYMLINK_NOFOLLOW) == 0;
    if (found && SameFileAndContents(setAside, s.before)) {
        ::unlinkat(folder, aside.c_str(), 0);
        s.DropName();
        s.temporary.Close();
        return;
    }
    if (!found) {
        s.DropName();
        Fail(m_path,
             "the old file, set aside for a last check, was removed by another program; the new text "
             "stands unchecked");
    }
    if (!Exchange(folder, aside, s.name)) {
        // Nothing is removed: the other program's file stays under the temporary name.
        const int error = errno;
        s.DropName();
        Fail(m_path, "another program saved it while tavelin ran, and its file could not be put back (" +
                         std::string(std::strerror(error)) + "): it is '" +
                         CFileAccess::JoinPath(s.folderPath, aside) + "'");
    }
    struct stat mine;
    struct stat back;
    if (::fstat(s.temporary.get(), &mine) == 0 &&
        ::fstatat(folder, aside.c_str(), &back, AT_SYMLINK_NOFOLLOW) == 0 && !SameInode(back, mine)) {
        // Saved again after the exchange: that latest file stays in place, as
        // its save would have left it, and the one before it goes.
        if (!Exchange(folder, aside, s.name)) {
            s.DropName();
            Changed(m_path);
        }
    }
    ::unlinkat(folder, aside.c_str(), 0);
    s.DropName();
    Changed(m_path);
}

void CInPlaceDocument::FlushFolder() {
    State& s = *m_state;
    const int folder = s.folder.get();
    {
        const FolderLock lock(folder);
        RemoveLeftovers(folder);
    }
    // A folder this user may not read was opened only to reach its files.
    const int flags = ::fcntl(folder, F_GETFL);
    const int error = flags >= 0 && (flags & O_PATH) ? EACCES : ::fsync(folder) == 0 ? 0 : errno;
    if (error != 0) {
        throw CCliError::Failure("cannot flush the folder '" + s.folderPath +
                                 "' to the disk: " + std::strerror(error));
    }
}
