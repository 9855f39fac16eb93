/*
 * Replaces a document on Windows by writing the new text to a temporary file in the same folder
 * and moving that over the old file. The constructor reads the text and keeps the file's
 * information in State, against which CheckUnchanged compares the file again just before the move.
 * The calls go Write, Finish, Flush, Commit, since each relies on what the one before leaves in
 * State. Whatever fails on the way, the destructor of State removes the temporary file.
 */
#include "cli/CInPlaceDocument.h"

#include <windows.h>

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

// Volume serial number and file index together identify the file, so another file put under the
// same name counts as a change even with equal size and times.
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
    // Access 0 asks for information only, so this open does not conflict with a program that
    // shares nothing.
    win::UniqueFile file(::CreateFileA(path.c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && ::GetFileInformationByHandle(file.get(), &information);
}

void CheckReplaceable(const std::string& path, const std::string& target,
                      const BY_HANDLE_FILE_INFORMATION& info, const InPlacePolicy& policy) {
    // Tested first for a clear message: opening a read-only file for writing below would fail as
    // well, with a general access error.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        throw CCliError::Failure("'" + path + "' is read-only");
    }
    // Opening it for writing asks the file's security and any program that
    // holds it open against writers; nothing is written.
    win::UniqueFile file(::CreateFileA(target.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail(path, CCliPlatform::ReasonOf(::GetLastError()));
    // The link count includes the document's own name, so 3 links are reported as "2 more hard
    // links".
    if (!policy.breakHardLinks && info.nNumberOfLinks > 1) {
        Fail(path, "it has " + std::to_string(info.nNumberOfLinks - 1) + " more hard link" +
                       (info.nNumberOfLinks > 2 ? "s" : "") +
                       ", which would keep the old text (--break-hard-links replaces it all the same)");
    }
}

}  // namespace

struct CInPlaceDocument::State {
    InPlacePolicy policy;
    std::string target;
    std::string folder;
    BY_HANDLE_FILE_INFORMATION before{};
    std::string text;
    // Not empty exactly while there is a temporary file for the destructor to delete.
    std::string temporaryPath;
    win::UniqueFile temporary;

    ~State() {
        // The handle shares nothing, so the file cannot be deleted until it is closed.
        temporary.reset();
        if (!temporaryPath.empty()) ::DeleteFileA(temporaryPath.c_str());
    }
};

CInPlaceDocument::CInPlaceDocument(const std::string& path, const InPlacePolicy& policy)
    : m_path(path), m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.policy = policy;
    s.target = CFileAccess::AbsolutePath(path);
    s.folder = CFileAccess::FolderOf(s.target);
    if (CCliPlatform::IsSpecialFile(path)) throw CCliError::Failure("'" + path + "' is not a regular file");

    // Without FILE_SHARE_DELETE nobody can rename or delete the file while it is read. Writing has
    // to be shared, or the trial open in CheckReplaceable would fail against this very handle.
    win::UniqueFile file(::CreateFileA(s.target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !::GetFileInformationByHandle(file.get(), &s.before)) {
        throw CCliError::Failure("cannot read the document '" + path +
                                 "': " + CCliPlatform::ReasonOf(::GetLastError()));
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        (s.before.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw CCliError::Failure("'" + path + "' is not a regular file");
    }
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301. The cast must come
    // before the shift, which would otherwise be done in 32 bits.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(s.before.nFileSizeHigh) << 32) | s.before.nFileSizeLow;
    if (size > CCliPlatform::kMaxFileBytes) {
        throw CCliError::Failure("the document '" + path + "' is " + CCliPlatform::TooLargeReason());
    }
    CheckReplaceable(path, s.target, s.before, policy);
    bool tooLarge = false;
    if (!ReadAll(file.get(), static_cast<std::size_t>(size), CCliPlatform::kMaxFileBytes, s.text, tooLarge)) {
        throw CCliError::Failure(
            "cannot read the document '" + path +
            "': " + (tooLarge ? CCliPlatform::TooLargeReason() : CCliPlatform::ReasonOf(::GetLastError())));
    }
}

CInPlaceDocument::~CInPlaceDocument() = default;

// Moves the text out instead of copying it, so only the first call can count on getting it.
std::string CInPlaceDocument::TakeText() { return std::move(m_state->text); }

const std::string& CInPlaceDocument::GetFolder() const { return m_state->folder; }

void CInPlaceDocument::CheckUnchanged() const {
    BY_HANDLE_FILE_INFORMATION now{};
    // A file that can no longer be opened, for instance because it was deleted, counts as changed
    // too.
    if (!Inform(m_state->target, now) || !SameInformation(now, m_state->before)) Changed(m_path);
    // Asked again because the comparison sees neither new access rights nor a program that has
    // since opened the file against writers.
    CheckReplaceable(m_path, m_state->target, now, m_state->policy);
}

void CInPlaceDocument::Write(const char* bytes, std::size_t size) {
    State& s = *m_state;
    if (!s.temporary) {
        char temporary[MAX_PATH + 1] = {};
        // With 0 as its number, GetTempFileNameA picks an unused name and creates the empty file
        // itself, which is why the open below uses TRUNCATE_EXISTING.
        if (::GetTempFileNameA(s.folder.c_str(), "tvl", 0, temporary) == 0) {
            Fail(m_path,
                 "cannot make a temporary file beside it: " + CCliPlatform::ReasonOf(::GetLastError()));
        }
        // Stored before the open, so that the file is deleted even if the open fails.
        s.temporaryPath = temporary;
        s.temporary.reset(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!s.temporary) Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
    }
    if (!WriteAll(s.temporary.get(), bytes, size)) Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
}

void CInPlaceDocument::Finish() {
    // With no text written there is no temporary file yet; an empty Write makes one, and the
    // document becomes empty.
    if (!m_state->temporary) Write("", 0);
}

void CInPlaceDocument::Flush() {
    if (!::FlushFileBuffers(m_state->temporary.get())) Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
    // Closed here because the unshared handle would make the move in Commit fail. No Write may
    // follow, as it would start a second temporary file.
    m_state->temporary.reset();
}

// No flush of a whole volume without administrator rights: one a file.
std::vector<std::string> CInPlaceDocument::FlushAll(const std::vector<CInPlaceDocument*>& documents) {
    return FlushEach(documents);
}

void CInPlaceDocument::Commit() {
    State& s = *m_state;
    CheckUnchanged();
    // The target exists, so the move fails without MOVEFILE_REPLACE_EXISTING. After a failure
    // temporaryPath stays set and the destructor cleans up.
    if (!::MoveFileExA(s.temporaryPath.c_str(), s.target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail(m_path, CCliPlatform::ReasonOf(::GetLastError()));
    }
    // The temporary name is gone after the move; clearing it keeps the destructor from deleting
    // whatever might take that name later.
    s.temporaryPath.clear();
}

// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void CInPlaceDocument::FlushFolder(const std::string&) {}
