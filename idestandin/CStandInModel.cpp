/*
 * Holds the documents, project and add-in registrations in plain members behind one non-recursive
 * mutex, so a test and the automation objects can use them side by side. Public methods lock for
 * themselves and hand out copies; a method that builds on another locking method must let go of
 * the mutex before calling it. Documents are found by id, and one id marks the active document.
 * Selections are kept as start <= end <= text size, which the code that reads and replaces them
 * relies on. Registrations pile up in call order until they are cleared.
 */
#include "idestandin/CStandInModel.h"

#include <algorithm>
#include <vector>

#include "fileio/CFileAccess.h"
#include "idestandin/CStandInApplication.h"

namespace standin {

namespace {

// Fills out only when the whole file was read; on a failure out keeps its old value. An empty file
// succeeds with an empty string. Sharing is read-only, so the open fails while another handle has
// the file open for writing.
bool ReadWholeFile(const std::string& path, std::string& out) {
    win::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const DWORD size = ::GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE) return false;
    std::string bytes(size, '\0');
    DWORD read = 0;
    // ReadFile is skipped for an empty file, and a read that returns fewer bytes than the size
    // counts as a failure.
    if (size > 0 && (!::ReadFile(file.get(), &bytes[0], size, &read, nullptr) || read != size)) return false;
    out = std::move(bytes);
    return true;
}

}  // namespace

// The constructor is private, which std::make_shared could not reach, hence the plain new. Since
// this is the one way to get a model, shared_from_this in CreateApplication has an owner to share
// with.
std::shared_ptr<CStandInModel> CStandInModel::Create() {
    return std::shared_ptr<CStandInModel>(new CStandInModel());
}

win::ComPtr<IDispatch> CStandInModel::CreateApplication() {
    return CStandInApplication::Create(shared_from_this());
}

// The caller must hold m_lock and use the pointer only while holding it, since closing the
// documents destroys what it points to. An m_activeId of -1 finds nothing, because ids start at 1.
StandInDocument* CStandInModel::ActiveLocked() {
    auto found = m_documents.find(m_activeId);
    return found == m_documents.end() ? nullptr : &found->second;
}

const StandInDocument* CStandInModel::ActiveLocked() const {
    auto found = m_documents.find(m_activeId);
    return found == m_documents.end() ? nullptr : &found->second;
}

// Ids count up and are not reused, even after CloseAllDocuments, so an id kept from a closed
// document finds nothing rather than a newer document.
int CStandInModel::OpenDocument(const StandInDocument& document) {
    std::lock_guard<std::mutex> lock(m_lock);
    const int id = m_nextId++;
    StandInDocument& added = m_documents[id] = document;
    // The end is clamped first because the start is then clamped to it. With 10 bytes of text,
    // 12..20 becomes a caret at 10; a reversed 5..3 becomes a caret at 3, where SetSelection would
    // swap the two.
    added.selectionEnd = std::min(added.selectionEnd, added.text.size());
    added.selectionStart = std::min(added.selectionStart, added.selectionEnd);
    m_activeId = id;
    return id;
}

// The file is read without the lock, which OpenDocument takes by itself. When reading fails, id is
// not written and the active document stays as it was.
bool CStandInModel::OpenDocumentFromFile(const std::string& path, int* id) {
    StandInDocument document;
    if (!ReadWholeFile(path, document.text)) return false;
    document.fullName = CFileAccess::AbsolutePath(path);
    document.name = CFileAccess::FileNameOf(document.fullName);
    const int opened = OpenDocument(document);
    if (id) *id = opened;
    return true;
}

void CStandInModel::CloseAllDocuments() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_documents.clear();
    m_activeId = -1;
}

size_t CStandInModel::DocumentCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_documents.size();
}

bool CStandInModel::HasActiveDocument() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return ActiveLocked() != nullptr;
}

int CStandInModel::ActiveDocumentId() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return ActiveLocked() ? m_activeId : -1;
}

// Returns a copy, so the caller can go on using it after the lock is gone; later changes to the
// document do not show in it.
StandInDocument CStandInModel::ActiveDocument() const {
    std::lock_guard<std::mutex> lock(m_lock);
    const StandInDocument* active = ActiveLocked();
    return active ? *active : StandInDocument();
}

bool CStandInModel::Document(int id, StandInDocument& out) const {
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_documents.find(id);
    if (found == m_documents.end()) return false;
    out = found->second;
    return true;
}

bool CStandInModel::SetActiveDocumentType(const std::string& type) {
    std::lock_guard<std::mutex> lock(m_lock);
    StandInDocument* active = ActiveLocked();
    if (!active) return false;
    active->type = type;
    return true;
}

bool CStandInModel::SetActiveDocumentNames(const std::string& name, const std::string& fullName) {
    std::lock_guard<std::mutex> lock(m_lock);
    StandInDocument* active = ActiveLocked();
    if (!active) return false;
    active->name = name;
    active->fullName = fullName;
    return true;
}

// The flag is looked at by PutSelectionText alone; SetActiveDocumentText still replaces the text
// of a read-only document, so a test can set it up in either order.
bool CStandInModel::SetActiveDocumentReadOnly(bool readOnly) {
    std::lock_guard<std::mutex> lock(m_lock);
    StandInDocument* active = ActiveLocked();
    if (!active) return false;
    active->readOnly = readOnly;
    return true;
}

bool CStandInModel::SetActiveDocumentText(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_lock);
    StandInDocument* active = ActiveLocked();
    if (!active) return false;
    active->text = text;
    // The old offsets may lie beyond the new text, and substr in GetSelectionText throws when its
    // start is past the end.
    active->selectionStart = active->selectionEnd = 0;
    return true;
}

// Takes the two offsets in either order. On a 6-byte text, 9 and 4 give an end of min(9, 6) = 6
// and a start of 4.
bool CStandInModel::SetSelection(size_t start, size_t end) {
    std::lock_guard<std::mutex> lock(m_lock);
    StandInDocument* active = ActiveLocked();
    if (!active) return false;
    active->selectionEnd = std::min(std::max(start, end), active->text.size());
    active->selectionStart = std::min(std::min(start, end), active->selectionEnd);
    return true;
}

// The search has a scope of its own because SetSelection locks the same mutex again and would
// deadlock. An empty text is found at 0 and gives a caret there.
bool CStandInModel::SelectText(const std::string& text) {
    size_t at = std::string::npos;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const StandInDocument* active = ActiveLocked();
        if (!active) return false;
        at = active->text.find(text);
    }
    return at != std::string::npos && SetSelection(at, at + text.size());
}

bool CStandInModel::SelectSpan(const std::string& from, const std::string& to) {
    size_t start = std::string::npos, end = std::string::npos;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const StandInDocument* active = ActiveLocked();
        if (!active) return false;
        start = active->text.find(from);
        // The search for to begins where from begins, not behind it, so the two may overlap: in
        // "xabb", from "ab" and to "b" select bytes 1..3, "ab".
        if (start != std::string::npos) end = active->text.find(to, start);
    }
    return end != std::string::npos && SetSelection(start, end + to.size());
}

bool CStandInModel::SelectLine(int line) {
    size_t start = 0, end = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const StandInDocument* active = ActiveLocked();
        if (!active || line < 1) return false;
        const std::string& text = active->text;
        for (int i = 1; i < line; ++i) {
            start = text.find('\n', start);
            if (start == std::string::npos) return false;
            ++start;
        }
        if (start >= text.size() && line > 1) return false;
        end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
    }
    return SetSelection(start, end);
}

std::string CStandInModel::ActiveDocumentText() const { return ActiveDocument().text; }

// With no active document the id is -1, GetSelectionText finds nothing, and the result is the
// empty string.
std::string CStandInModel::SelectedText() const {
    std::string text;
    GetSelectionText(ActiveDocumentId(), text);
    return text;
}

bool CStandInModel::GetSelectionText(int id, std::string& out) const {
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_documents.find(id);
    if (found == m_documents.end()) return false;
    const StandInDocument& document = found->second;
    out = document.text.substr(document.selectionStart, document.selectionEnd - document.selectionStart);
    return true;
}

// With 2..4 of "abcdef" selected, putting "XYZ" gives "abXYZef" and a caret at 5. An empty text
// deletes the selected range.
bool CStandInModel::PutSelectionText(int id, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_documents.find(id);
    if (found == m_documents.end() || found->second.readOnly) return false;
    StandInDocument& document = found->second;
    document.text.replace(document.selectionStart, document.selectionEnd - document.selectionStart, text);
    // As if typed: the caret ends after the new text, nothing stays selected.
    document.selectionStart = document.selectionEnd = document.selectionStart + text.size();
    return true;
}

void CStandInModel::SetActiveProject(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_hasProject = true;
    m_projectName = name;
}

void CStandInModel::SetNoActiveProject() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_hasProject = false;
    m_projectName.clear();
}

bool CStandInModel::HasActiveProject() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_hasProject;
}

std::string CStandInModel::ActiveProjectName() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_projectName;
}

// The number is compared with the count of commands recorded so far plus one, so it counts from
// the last ClearRegistrations, not from this call. ClearRegistrations leaves the number itself in
// force.
void CStandInModel::RefuseAddCommand(int callNumber) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_refuseCall = callNumber;
}

// Refused calls are recorded too, which keeps the count right: with call 2 refused, the third call
// is number 3 and accepted. The command comes by value because name and accepted are filled in
// here.
bool CStandInModel::AddCommand(RegisteredCommand command) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Without a line feed find gives npos, and substr then takes the whole string as the name.
    command.name = command.commandString.substr(0, command.commandString.find('\n'));
    command.accepted = static_cast<int>(m_commands.size()) + 1 != m_refuseCall;
    m_commands.push_back(command);
    return command.accepted;
}

std::vector<RegisteredCommand> CStandInModel::Commands() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}

// Refused commands are passed over; of several accepted ones with the same name, the first
// registered wins.
bool CStandInModel::FindCommand(const std::string& name, RegisteredCommand& out) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const RegisteredCommand& command : m_commands) {
        if (command.accepted && command.name == name) {
            out = command;
            return true;
        }
    }
    return false;
}

void CStandInModel::AddButton(const CommandBarButton& button) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_buttons.push_back(button);
}

std::vector<CommandBarButton> CStandInModel::Buttons() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_buttons;
}

void CStandInModel::SetAddInInfo(const AddInInfo& info, IDispatch* commands) {
    win::ComPtr<IDispatch> previous;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_addInInfo = info;
        m_addInInfo.called = true;
        previous = std::move(m_addInDispatch);
        m_addInDispatch = win::ComPtr<IDispatch>(commands);
    }
    // The old reference goes outside the lock: its release may call back into the model.
}

AddInInfo CStandInModel::GetAddInInfo() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_addInInfo;
}

win::ComPtr<IDispatch> CStandInModel::AddInDispatch() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_addInDispatch;
}

void CStandInModel::ClearAddInInfo() {
    win::ComPtr<IDispatch> released;
    std::lock_guard<std::mutex> lock(m_lock);
    released = std::move(m_addInDispatch);
    m_addInInfo = AddInInfo();
    // released goes after the lock (declared first, destroyed last).
}

// ClearAddInInfo must come before the lock, as it takes the same mutex. Documents, project and the
// recorded EnableModeless calls are left alone.
void CStandInModel::ClearRegistrations() {
    ClearAddInInfo();
    std::lock_guard<std::mutex> lock(m_lock);
    m_commands.clear();
    m_buttons.clear();
}

void CStandInModel::RecordEnableModeless(bool enable) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_enableModeless.push_back(enable);
}

std::vector<bool> CStandInModel::EnableModelessCalls() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_enableModeless;
}

void CStandInModel::SetOpenSucceeds(bool succeeds) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_openSucceeds = succeeds;
}

// The lock covers the flag only, since OpenDocumentFromFile ends in OpenDocument, which locks
// again. A switched-off open and an unreadable file both give -1 and leave the active document
// unchanged.
int CStandInModel::OpenForAddIn(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_openSucceeds) return -1;
    }
    int id = -1;
    return OpenDocumentFromFile(path, &id) ? id : -1;
}

}  // namespace standin
