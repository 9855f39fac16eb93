#pragma once
// The state behind the stand-in's automation objects: the open documents with
// their text buffers and selections, the active project, what the add-in
// registered, and how the "IDE" answers. Tests set it up and read it back;
// the objects (CStandInApplication and the objects reached from it) read and
// change it on the add-in's calls and record each call in the call log.
//
// Texts are byte strings in the ANSI code page, as the add-in's own are; the
// objects convert them to and from BSTRs.
#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "idestandin/CCallLog.h"
#include "win/Scoped.h"

namespace standin {

struct StandInDocument {
    std::string name;      // "Parser.cpp"
    std::string fullName;  // "C:\\Work\\Parser.cpp"
    std::string type = "Text";
    std::string text;           // the whole buffer
    size_t selectionStart = 0;  // byte offsets into text; start == end is a caret
    size_t selectionEnd = 0;
    // The document refuses every change, as the IDE does with a file that is
    // read-only on disk: putting the selection's Text fails.
    bool readOnly = false;
};

// One AddCommand call.
struct RegisteredCommand {
    std::string commandString;  // as given: name, then the texts after line feeds
    std::string name;           // the part before the first line feed
    std::string methodName;
    long glyph = 0;
    long cookie = 0;
    bool accepted = false;  // what the stand-in answered
};

// One AddCommandBarButton call.
struct CommandBarButton {
    long buttonType = 0;
    std::string commandName;
    long cookie = 0;
};

// The last SetAddInInfo call.
struct AddInInfo {
    bool called = false;
    long instance = 0;
    long mediumBitmap = 0;
    long largeBitmap = 0;
    long cookie = 0;
};

class CStandInModel : public std::enable_shared_from_this<CStandInModel> {
public:
    static std::shared_ptr<CStandInModel> Create();
    CStandInModel(const CStandInModel&) = delete;
    CStandInModel& operator=(const CStandInModel&) = delete;

    // A new application object on this model (IApplication, IDispatch).
    win::ComPtr<IDispatch> CreateApplication();

    // ---- Documents -------------------------------------------------------
    // Opens a document and makes it the active one; returns its id.
    int OpenDocument(const StandInDocument& document);
    // Reads a file (bytes unchanged) as a text document named after its last path part.
    // False when the file cannot be read.
    bool OpenDocumentFromFile(const std::string& path, int* id = nullptr);
    void CloseAllDocuments();
    size_t DocumentCount() const;
    bool HasActiveDocument() const;
    int ActiveDocumentId() const;  // -1: none
    // A copy of the active document (an empty one when there is none).
    StandInDocument ActiveDocument() const;
    bool Document(int id, StandInDocument& out) const;

    // These act on the active document and return false when there is none.
    bool SetActiveDocumentType(const std::string& type);
    bool SetActiveDocumentNames(const std::string& name, const std::string& fullName);
    bool SetActiveDocumentReadOnly(bool readOnly);
    bool SetActiveDocumentText(const std::string& text);  // selection: caret at 0
    bool SetSelection(size_t start, size_t end);          // clamped to the text
    bool SelectText(const std::string& text);             // the first occurrence
    // From the first occurrence of from to the end of the first occurrence of to after it.
    bool SelectSpan(const std::string& from, const std::string& to);
    bool SelectLine(int line);  // from 1, with its line end
    std::string ActiveDocumentText() const;
    std::string SelectedText() const;

    // What the selection's Text property does, by document id.
    bool GetSelectionText(int id, std::string& out) const;
    // Replaces the selected range as typing does in Developer Studio: the caret
    // ends after the new text and nothing is selected. False, with nothing
    // changed, for a closed or read-only document.
    bool PutSelectionText(int id, const std::string& text);

    // ---- Project -----------------------------------------------------------
    void SetActiveProject(const std::string& name);
    void SetNoActiveProject();
    bool HasActiveProject() const;
    std::string ActiveProjectName() const;

    // ---- What the add-in registers ----------------------------------------
    // The n-th AddCommand call (from 1) is refused; 0 refuses none.
    void RefuseAddCommand(int callNumber);
    // Records an AddCommand call and returns whether it is accepted.
    bool AddCommand(RegisteredCommand command);
    std::vector<RegisteredCommand> Commands() const;
    // The accepted command with that name; false when there is none.
    bool FindCommand(const std::string& name, RegisteredCommand& out) const;
    void AddButton(const CommandBarButton& button);
    std::vector<CommandBarButton> Buttons() const;
    // SetAddInInfo: keeps a reference to the command dispatch until ClearAddInInfo.
    void SetAddInInfo(const AddInInfo& info, IDispatch* commands);
    AddInInfo GetAddInInfo() const;
    win::ComPtr<IDispatch> AddInDispatch() const;
    void ClearAddInInfo();
    // Forgets commands, buttons and add-in info (as for a new IDE session).
    void ClearRegistrations();

    void RecordEnableModeless(bool enable);
    std::vector<bool> EnableModelessCalls() const;

    // ---- Opening files (Documents.Open) ------------------------------------
    // By default an existing file opens as a text document and a missing one gives nothing.
    void SetOpenSucceeds(bool succeeds);
    // Documents.Open: the new active document's id, or -1 for nothing.
    int OpenForAddIn(const std::string& path);

    // ---- Bookkeeping -------------------------------------------------------
    CCallLog& Log() { return m_log; }
    const CCallLog& Log() const { return m_log; }
    // Automation objects of this model alive now.
    long LiveObjects() const { return m_liveObjects.load(); }
    void ObjectCreated() { ++m_liveObjects; }
    void ObjectDestroyed() { --m_liveObjects; }

private:
    CStandInModel() = default;
    StandInDocument* ActiveLocked();
    const StandInDocument* ActiveLocked() const;

    mutable std::mutex m_lock;
    std::map<int, StandInDocument> m_documents;
    int m_activeId = -1;
    int m_nextId = 1;
    bool m_hasProject = false;
    std::string m_projectName;
    int m_refuseCall = 0;
    std::vector<RegisteredCommand> m_commands;
    std::vector<CommandBarButton> m_buttons;
    AddInInfo m_addInInfo;
    win::ComPtr<IDispatch> m_addInDispatch;
    std::vector<bool> m_enableModeless;
    bool m_openSucceeds = true;

    CCallLog m_log;
    std::atomic<long> m_liveObjects{0};
};

}  // namespace standin
