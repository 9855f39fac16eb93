#pragma once
// The add-in's one way to the IDE's documents. Every operation fetches the
// objects it needs afresh from the application, calls them by member name
// and releases them before it returns, so nothing goes stale between calls.
// With no active document or project the getters answer the empty text.
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "host/IHostTexts.h"
#include "win/Scoped.h"

// Where PutSelectionText puts its text; the values are the replace flag's.
enum class SelectionPlacement {
    InFront = 0,  // the text, then the text that was selected
    InPlace = 1,  // the text replaces the selection
};

class CHostAccess : public IHostTexts {
public:
    CHostAccess() = default;
    ~CHostAccess() override;
    CHostAccess(const CHostAccess&) = delete;
    CHostAccess& operator=(const CHostAccess&) = delete;

    // Not owned: the command object holds the reference.
    void SetApplication(IDispatch* application) { m_application = application; }

    // At least one document open and the active one of type "Text" exactly.
    bool IsTextDocumentActive();
    std::string GetDocumentFullName() override;
    std::string GetDocumentName() override;
    // The selected text, unchanged.
    std::string GetSelectionText() override;
    std::string GetActiveProjectName() override;
    // The user's login name, as the system tells it (GetUserNameA).
    std::string GetLoginName() override;
    // True when the document took the text. False when it refused it (the
    // put of the selection's Text failed, as it does for a read-only document)
    // or could not be reached (closed, or no text document active); the
    // document is then as it was.
    bool PutSelectionText(const std::string& text, SelectionPlacement placement);
    // Opens the file in the IDE's editor.
    void OpenDocument(const std::string& path);

private:
    // The application's property name, queried for iid; null when unavailable.
    win::ComPtr<IDispatch> GetApplicationObject(const wchar_t* name, REFIID iid) const;
    win::ComPtr<IDispatch> GetActiveTextDocument() const;
    win::ComPtr<IDispatch> GetActiveSelection() const;
    static win::ComPtr<IDispatch> QueryFor(const win::ComPtr<IDispatch>& object, REFIID iid);
    static std::string ReadText(const win::ComPtr<IDispatch>& object, const wchar_t* name);

    IDispatch* m_application = nullptr;
};
