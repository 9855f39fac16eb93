#include "cli/CInPlaceDocument.h"

#include <fcntl.h>
#include <signal.h>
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
    char path[PATH_MAX];
    NamedTemporary* next;
};
NamedTemporary* g_namedTemporaries = nullptr;
struct sigaction g_oldActions[4];
const int kHandledSignals[4] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemoveNamedTemporaries(int signal) {
    for (NamedTemporary* t = g_namedTemporaries; t; t = t->next) ::unlink(t->path);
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

// A short name, so that it fits beside a document whose name has the most
// bytes a name may have.
std::string TemporaryName() {
    static unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    static const unsigned long long pid = static_cast<unsigned long long>(::getpid());
    unsigned long long seed =
        (pid << 32) ^ static_cast<unsigned long long>(now.tv_nsec) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = ".tavelin-";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[seed % 62];
        seed /= 62;
    }
    return name;
}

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

}  // namespace

struct CInPlaceDocument::State {
    InPlacePolicy policy;
    std::string target;  // the file itself, symbolic links resolved
    std::string folder;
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
            ::unlink(named.path);
            DropNamedTemporary(&named);
        }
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

// What a rename may not lose about the file, or this user may not do to it.
void CheckReplaceable(const std::string& path, const std::string& target, const struct stat& st,
                      const InPlacePolicy& policy) {
    // By its mode bits rather than access(2), so that a file marked read-only
    // stays unchanged even for root.
    if ((st.st_mode & 0222) == 0) throw CCliError::Failure("'" + path + "' is read-only");
    // The rename needs only the folder's write permission: without this check
    // a user could replace a file that is not theirs to change.
    if (::access(target.c_str(), W_OK) != 0) FailWithErrno(path, errno);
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

}  // namespace

CInPlaceDocument::CInPlaceDocument(const std::string& path, const InPlacePolicy& policy)
    : m_path(path), m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.policy = policy;
    // A symbolic link stays a link: the file it points to gets the new text.
    s.target = path;
    struct stat link;
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            s.target = resolved;
            std::free(resolved);
        }
    }
    s.folder = CFileAccess::FolderOf(s.target);

    // Opened without waiting, so that a pipe in the document's place cannot hold us.
    UniqueFd fd(::open(s.target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        throw CCliError::Failure("cannot read the document '" + path + "': " + std::strerror(errno));
    }
    if (::fstat(fd.get(), &s.before) != 0) {
        throw CCliError::Failure("cannot read the document '" + path + "': " + std::strerror(errno));
    }
    if (!S_ISREG(s.before.st_mode)) throw CCliError::Failure("'" + path + "' is not a regular file");
    if (static_cast<std::uint64_t>(s.before.st_size) > CCliPlatform::kMaxFileBytes) {
        throw CCliError::Failure("the document '" + path + "' is " + CCliPlatform::TooLargeReason());
    }
    CheckReplaceable(path, s.target, s.before, policy);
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

const std::string& CInPlaceDocument::GetFolder() const { return m_state->folder; }

void CInPlaceDocument::CheckUnchanged() const {
    const State& s = *m_state;
    struct stat now;
    if (::stat(s.target.c_str(), &now) != 0) Changed(m_path);
    const struct stat& was = s.before;
    // The change time catches what keeps the size and sets the old
    // modification time back, and every change of mode, owner or ACL.
    if (now.st_dev != was.st_dev || now.st_ino != was.st_ino || now.st_size != was.st_size ||
        now.st_mode != was.st_mode || now.st_uid != was.st_uid || now.st_gid != was.st_gid ||
        now.st_nlink != was.st_nlink || !SameTime(now.st_mtim, was.st_mtim) ||
        !SameTime(now.st_ctim, was.st_ctim)) {
        Changed(m_path);
    }
    // What made the file replaceable at the start (its mode, owner, group and
    // ACL) is all the same, so it still is: no need to ask the system again.
}

void CInPlaceDocument::Write(const char* bytes, std::size_t size) {
    State& s = *m_state;
    if (!s.temporary) {
        // Unnamed until it is whole: nothing is left behind whatever ends the program.
        s.temporary.Reset(::open(s.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (!s.temporary && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            const std::string pattern = CFileAccess::JoinPath(s.folder, ".tavelin-XXXXXX");
            if (pattern.size() >= sizeof s.named.path) FailWithErrno(m_path, ENAMETOOLONG);
            std::memcpy(s.named.path, pattern.c_str(), pattern.size() + 1);
            SignalsHeld held;
            s.temporary.Reset(::mkostemp(s.named.path, O_CLOEXEC));
            if (s.temporary) {
                AddNamedTemporary(&s.named);
                s.hasName = true;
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

void CInPlaceDocument::Commit() {
    State& s = *m_state;
    // Nothing slow lies between this check and the rename.
    CheckUnchanged();
    if (s.hasName) {
        if (::rename(s.named.path, s.target.c_str()) != 0) FailWithErrno(m_path, errno);
        DropNamedTemporary(&s.named);
        s.hasName = false;
        s.temporary.Close();
        return;
    }
    // The unnamed file gets a name only for as long as the rename takes, with
    // the ending signals held so that none can strike in between.
    const std::string procPath = "/proc/self/fd/" + std::to_string(s.temporary.get());
    SignalsHeld held;
    std::string named;
    for (int attempt = 0;; ++attempt) {
        named = CFileAccess::JoinPath(s.folder, TemporaryName());
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
        if (errno == ENOENT && ::linkat(s.temporary.get(), "", AT_FDCWD, named.c_str(), AT_EMPTY_PATH) == 0) {
            break;
        }
        if (errno != EEXIST || attempt == 100) FailWithErrno(m_path, errno);
    }
    if (::rename(named.c_str(), s.target.c_str()) != 0) {
        const int error = errno;
        ::unlink(named.c_str());
        FailWithErrno(m_path, error);
    }
    s.temporary.Close();
}

void CInPlaceDocument::FlushFolder(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd || ::fsync(fd.get()) != 0) {
        throw CCliError::Failure("cannot flush the folder '" + folder +
                                 "' to the disk: " + std::strerror(errno));
    }
}
