/*
 * Replaces a document on Windows without ever writing into it. The constructor records the file's
 * identity and reads its text; Write collects the new text in a temporary file in the same folder,
 * and Commit renames that over the document. Calls must go in the order Write, Finish, Flush,
 * Commit. CheckUnchanged compares the file with the recorded state, before writing and again under
 * a lock in Commit. Until the rename succeeds, destroying the object deletes the temporary file.
 */
#include "cli/CInPlaceDocument.h"

#include <windows.h>

#include <string>
#include <utility>

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "cli/NativeFile.h"
#include "fileio/CFileAccess.h"
#include "win/Scoped.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw CCliError::Failure("cannot write '" + path + "': " + reason);
}

[[noreturn]] void Changed(const std::string& path) {
    throw CCliError::Failure("'" + path + "' changed while tavelin ran; it was left as it is");
}

// The volume serial and file index tell which file it is, so another file renamed over the path is
// noticed even if its size and time agree. A hard link added or an attribute changed counts as a
// change too.
bool SameInformation(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow && a.nFileSizeHigh == b.nFileSizeHigh &&
           a.nFileSizeLow == b.nFileSizeLow && a.dwFileAttributes == b.dwFileAttributes &&
           a.nNumberOfLinks == b.nNumberOfLinks &&
           a.ftLastWriteTime.dwLowDateTime == b.ftLastWriteTime.dwLowDateTime &&
           a.ftLastWriteTime.dwHighDateTime == b.ftLastWriteTime.dwHighDateTime;
}

// Opens the file to ask about it, letting every other program go on with it.
bool Inform(const std::string& path, BY_HANDLE_FILE_INFORMATION& information) {
    // Access 0 is enough to ask for metadata and does not clash with a program that shares the
    // file with nobody.
    win::UniqueFile file(::CreateFileA(path.c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && ::GetFileInformationByHandle(file.get(), &information);
}

// Runs once before the text is read, so a hopeless document fails early, and again from
// CheckUnchanged with fresh information. The path is for messages; the target is what gets opened.
void CheckReplaceable(const std::string& path, const std::string& target,
                      const BY_HANDLE_FILE_INFORMATION& info, const InPlacePolicy& policy) {
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        throw CCliError::Failure("'" + path + "' is read-only");
    }
    // Opening it for writing asks the file's security and any program that
    // holds it open against writers; nothing is written.
    win::UniqueFile file(::CreateFileA(target.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail(path, CCliPlatform::ReasonOf(::GetLastError()));
    // The count includes this name itself: 3 links are reported as "2 more hard links". The rename
    // replaces one name only, so the others would go on naming the old file.
    if (!policy.breakHardLinks && info.nNumberOfLinks > 1) {
        Fail(path, "it has " + std::to_string(info.nNumberOfLinks - 1) + " more hard link" +
                       (info.nNumberOfLinks > 2 ? "s" : "") +
                       ", which would keep the old text (--break-hard-links replaces it all the same)");
    }
}

// Every tavelin takes this lock, one for the folder, for the last check and
// the rename, so that two never interleave them: the second then finds the
// first one's file in place of the one it read. Named after the folder's
// path, upper-cased as the file system compares names.
class CommitLock {
public:
    explicit CommitLock(const std::string& folder) {
        std::string key = folder;
        // Upper-casing gives C:\Docs and c:\docs the same key and so the same lock.
        if (!key.empty()) ::CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
        unsigned long long hash = 14695981039346656037ULL;  // FNV-1a: a name holds no backslash
        // The cast keeps a negative char from being sign-extended over the upper bits of the hash.
        for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        std::string digits;
        for (int shift = 60; shift >= 0; shift -= 4) digits += "0123456789abcdef"[(hash >> shift) & 15];
        // The Global name is shared by all login sessions. If it cannot be had, the Local one
        // still holds off runs in the same session.
        for (const char* space : {"Global\\", "Local\\"}) {
            m_mutex.reset(
                ::CreateMutexA(nullptr, FALSE, (space + std::string("tavelin-commit-") + digits).c_str()));
            if (m_mutex) break;
        }
        // Without it the check before the rename still runs.
        if (m_mutex) {
            // WAIT_ABANDONED means the last holder ended without releasing; ownership has passed
            // to this thread all the same, and Commit checks the file afresh anyway.
            const DWORD waited = ::WaitForSingleObject(m_mutex.get(), INFINITE);
            m_owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~CommitLock() {
        if (m_owned) ::ReleaseMutex(m_mutex.get());
    }
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;

private:
    win::UniqueHandle m_mutex;
    bool m_owned = false;
};

}  // namespace

// Its temporary file, once it is written.
const std::size_t CInPlaceDocument::kFilesHeld = 1;

// A non-empty temporaryPath means there is a file on disk still to be deleted; the handle beside
// it is open only from the first Write to Flush.
struct CInPlaceDocument::State {
    InPlacePolicy policy;
    std::string target;
    std::string folder;
    BY_HANDLE_FILE_INFORMATION before{};
    std::string text;
    std::string temporaryPath;
    win::UniqueFile temporary;

    ~State() {
        // The handle shares with nobody, so the file cannot be deleted until it is closed.
        temporary.reset();
        if (!temporaryPath.empty()) ::DeleteFileA(temporaryPath.c_str());
    }
};

CInPlaceDocument::CInPlaceDocument(const std::string& path, const InPlacePolicy& policy)
    : m_path(path), m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.policy = policy;
    // Opens and the rename go by the absolute path; messages name the path as it was given.
    s.target = CFileAccess::AbsolutePath(path);
    s.folder = CFileAccess::FolderOf(s.target);
    if (CCliPlatform::IsSpecialFile(path)) throw CCliError::Failure("'" + path + "' is not a regular file");

    // Others may go on even to rename over it meanwhile: another tavelin's commit must not fail on our read.
    win::UniqueFile file(::CreateFileA(s.target.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Recorded before the text is read, so a change made during the read is still compared with
    // the older state.
    if (!file || !::GetFileInformationByHandle(file.get(), &s.before)) {
        throw CCliError::Failure("cannot read the document '" + path +
                                 "': " + CCliPlatform::ReasonOf(::GetLastError()));
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        (s.before.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw CCliError::Failure("'" + path + "' is not a regular file");
    }
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 make 4294967296 bytes.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(s.before.nFileSizeHigh) << 32) | s.before.nFileSizeLow;
    if (size > CCliPlatform::kMaxFileBytes) {
        throw CCliError::Failure("the document '" + path + "' is " + CCliPlatform::TooLargeReason());
    }
    CheckReplaceable(path, s.target, s.before, policy);
    bool tooLarge = false;
    // The limit is passed as well because the file can grow after its size was taken; tooLarge
    // tells that case from a failed read.
    if (!ReadAll(file.get(), static_cast<std::size_t>(size), CCliPlatform::kMaxFileBytes, s.text, tooLarge)) {
        throw CCliError::Failure(
            "cannot read the document '" + path +
            "': " + (tooLarge ? CCliPlatform::TooLargeReason() : CCliPlatform::ReasonOf(::GetLastError())));
    }
}

CInPlaceDocument::~CInPlaceDocument() = default;

// Call it once: the text is moved out, not kept.
std::string CInPlaceDocument::TakeText() { return std::move(m_state->text); }

const std::string& CInPlaceDocument::GetFolder() const { return m_state->folder; }

void CInPlaceDocument::CheckUnchanged() const {
    BY_HANDLE_FILE_INFORMATION now{};
    // A file that is gone or cannot be queried counts as changed.
    if (!Inform(m_state->target, now) || !SameInformation(now, m_state->before)) Changed(m_path);
    // Access rights and other programs' open handles are not among the compared fields, so they
    // are asked about again.
    CheckReplaceable(m_path, m_state->target, now, m_state->policy);
}

void CInPlaceDocument::Write(const char* bytes, std::size_t size) {
    State& s = *m_state;
    // Only the first call makes the file; later ones carry on through the same handle. It lies in
    // the document's folder because MoveFileEx, as called in Commit, cannot cross volumes.
    if (!s.temporary) {
        char temporary[MAX_PATH + 1] = {};
        // With 0 as the number, Windows picks an unused name and creates the file, which is why it
        // is then opened with TRUNCATE_EXISTING.
        if (::GetTempFileNameA(s.folder.c_str(), "tvl", 0, temporary) == 0) {
            Fail(m_path,
                 "cannot make a temporary file beside it: " + CCliPlatform::ReasonOf(::GetLastError()));
        }
        // Noted before the open, so that the file is deleted even if the open fails.
        s.temporaryPath = temporary;
        s.temporary.reset(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!s.temporary) Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
    }
    if (!WriteAll(s.temporary.get(), bytes, size)) Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
}

void CInPlaceDocument::Finish() {
    // An empty new text may bring no Write at all; writing zero bytes makes the empty file that
    // Flush and Commit rely on.
    if (!m_state->temporary) Write("", 0);
}

// The data must reach the disk before the rename, or a power cut could leave the document's name
// on a file without its contents. Closing matters too: the unshared handle would block the rename.
void CInPlaceDocument::Flush() {
    if (!::FlushFileBuffers(m_state->temporary.get())) Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
    m_state->temporary.reset();
}

// No flush of a whole volume without administrator rights: one a file.
std::vector<std::string> CInPlaceDocument::FlushAll(const std::vector<CInPlaceDocument*>& documents) {
    return FlushEach(documents);
}

void CInPlaceDocument::Commit() {
    State& s = *m_state;
    // Held until the function is left, by a throw as well, so check and rename count as one step
    // among runs that hold it.
    const CommitLock lock(s.folder);
    CheckUnchanged();
    if (!::MoveFileExA(s.temporaryPath.c_str(), s.target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
    }
    // The temporary name is no longer ours after the rename; left set, it would have the
    // destructor delete whatever has that name by then.
    s.temporaryPath.clear();
}

// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void CInPlaceDocument::FlushFolder() {}
