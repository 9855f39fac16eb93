/*
 * Reads from and writes to the IDE's documents by calling members of its automation objects by
 * name. Objects are fetched afresh for each request, starting at the application and going down to
 * the document and its selection, so a change of active document is noticed. Only the application
 * pointer is kept, and it is borrowed. Text reads turn a failure into an empty string, while
 * PutSelectionText reports it as false.
 */
#include "addin/CHostAccess.h"

#include <cwchar>

#include "devstudio/DevStudio.h"
#include "win/AnsiText.h"
#include "win/CDispatchCaller.h"

using win::CDispatchCaller;

CHostAccess::~CHostAccess() {
    m_application = nullptr;  // the command object releases it
}

// A null object gives null again, so callers can pass on the result of a failed fetch without
// testing it first.
win::ComPtr<IDispatch> CHostAccess::QueryFor(const win::ComPtr<IDispatch>& object, REFIID iid) {
    win::ComPtr<IDispatch> queried;
    if (!object || FAILED(object.As(iid, queried))) return nullptr;
    return queried;
}

win::ComPtr<IDispatch> CHostAccess::GetApplicationObject(const wchar_t* name, REFIID iid) const {
    win::ComPtr<IDispatch> object;
    // The result code can be ignored because object stays null unless the call delivered an
    // object.
    CDispatchCaller(m_application).GetDispatch(name, object);
    return QueryFor(object, iid);
}

win::ComPtr<IDispatch> CHostAccess::GetActiveTextDocument() const {
    return GetApplicationObject(L"ActiveDocument", devstudio::IID_ITextDocument);
}

win::ComPtr<IDispatch> CHostAccess::GetActiveSelection() const {
    win::ComPtr<IDispatch> document = GetActiveTextDocument();
    if (!document) return nullptr;
    win::ComPtr<IDispatch> selection;
    CDispatchCaller(document.get()).GetDispatch(L"Selection", selection);
    return QueryFor(selection, devstudio::IID_ITextSelection);
}

std::string CHostAccess::ReadText(const win::ComPtr<IDispatch>& object, const wchar_t* name) {
    std::string text;
    // A missing object and a failed read both end as empty text, which callers cannot tell from a
    // property that is really empty.
    if (object && FAILED(CDispatchCaller(object.get()).GetText(name, text))) text.clear();
    return text;
}

bool CHostAccess::IsTextDocumentActive() {
    win::ComPtr<IDispatch> documents = GetApplicationObject(L"Documents", devstudio::IID_IDocuments);
    if (!documents) return false;
    long count = 0;
    // The active document is asked for only when at least one document is open.
    if (FAILED(CDispatchCaller(documents.get()).GetLong(L"Count", count)) || count < 1) return false;

    win::ComPtr<IDispatch> document;
    CDispatchCaller(m_application).GetDispatch(L"ActiveDocument", document);
    if (!document) return false;
    win::UniqueVariant type;
    if (FAILED(CDispatchCaller(document.get()).Get(L"Type", type)) || type.vt != VT_BSTR) return false;
    static const wchar_t kText[] = L"Text";
    const UINT length = type.bstrVal ? ::SysStringLen(type.bstrVal) : 0;
    // The lengths are compared first: "TextFile" has 8 characters against 4 and fails, and a null
    // string counts as 0, so it never reaches wmemcmp. The comparison respects case.
    return length == std::wcslen(kText) && std::wmemcmp(type.bstrVal, kText, length) == 0;
}

std::string CHostAccess::GetDocumentFullName() { return ReadText(GetActiveTextDocument(), L"FullName"); }

std::string CHostAccess::GetDocumentName() { return ReadText(GetActiveTextDocument(), L"Name"); }

std::string CHostAccess::GetSelectionText() { return ReadText(GetActiveSelection(), L"Text"); }

std::string CHostAccess::GetActiveProjectName() {
    return ReadText(GetApplicationObject(L"ActiveProject", devstudio::IID_IGenericProject), L"Name");
}

bool CHostAccess::PutSelectionText(const std::string& text, SelectionPlacement placement) {
    win::ComPtr<IDispatch> selection = GetActiveSelection();
    if (!selection) return false;
    CDispatchCaller caller(selection.get());
    std::string newText = text;
    // Setting Text replaces the selection, so placing text in front means writing it together with
    // the old selection: "AB" before a selected "xy" is written as "ABxy".
    if (placement == SelectionPlacement::InFront) {
        std::string selected;
        // Writing without the old text would delete what the user had selected.
        if (FAILED(caller.GetText(L"Text", selected))) return false;
        newText += selected;
    }
    win::UniqueBstr wide = win::ToBstr(newText);
    if (!wide) return false;
    // A single assignment carries the whole text, so the failures checked above leave the document
    // untouched.
    return SUCCEEDED(caller.Put(L"Text", CDispatchCaller::String(wide.get())));
}

void CHostAccess::OpenDocument(const std::string& path) {
    win::ComPtr<IDispatch> documents = GetApplicationObject(L"Documents", devstudio::IID_IDocuments);
    if (!documents) return;
    win::UniqueBstr widePath = win::ToBstr(path);
    win::UniqueBstr type(::SysAllocString(L"Auto"));
    win::UniqueVariant opened;  // the document is released at once
    CDispatchCaller(documents.get())
        .Call(L"Open",
              {CDispatchCaller::String(widePath.get()), CDispatchCaller::String(type.get()),
               CDispatchCaller::Bool(false)},
              opened.put());
}

std::string CHostAccess::GetLoginName() {
    // Windows user names have at most 256 characters; the extra byte holds the terminating zero.
    char name[257] = {};
    DWORD size = sizeof name;
    if (!::GetUserNameA(name, &size)) return std::string();
    return name;
}
