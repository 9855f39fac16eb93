/*
 * Connects the add-in to the IDE and registers its commands. OnConnection runs Connect, which
 * creates the command object, has it load its files, hands it to the IDE and then registers the
 * rows of one command table. The first connection also turns the same rows into toolbar buttons
 * and stores the add-in directory in the registry, where later connections find it. The cookie
 * received on connection accompanies the registration calls. OnDisconnection gives up the
 * reference to the command object.
 */
#include "addin/CDSAddIn.h"

#include <cstring>
#include <new>

#include "fileio/CFileAccess.h"
#include "resources/resource.h"
#include "server/CServerModule.h"
#include "server/Guids.h"
#include "win/AnsiText.h"
#include "win/CDispatchCaller.h"

using tavelin::CServerModule;
using win::CDispatchCaller;

HRESULT CDSAddIn::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* addIn = new (std::nothrow) CDSAddIn();
    if (!addIn) return E_OUTOFMEMORY;
    // The count is 0 until the query succeeds; a failed query leaves nobody
    // holding the object.
    HRESULT hr = addIn->QueryInterface(iid, out);
    if (FAILED(hr)) delete addIn;
    return hr;
}

bool CDSAddIn::AnswersInterface(REFIID iid) const { return ::IsEqualIID(iid, devstudio::IID_IDSAddIn); }

namespace {

// One command as the IDE is told about it. The name is used twice, to register the command and to
// attach its toolbar button, so both calls must take it from the same row.
struct CommandRow {
    const char* name;
    // Has to match a method of ICommands, because the IDE is given this text together with the
    // command object and not a function pointer.
    const wchar_t* method;
    long glyph;
    UINT textId;  // the texts that follow the name, each after a line feed
};

// Rows are registered from top to bottom, and the first refusal ends the registration with the
// earlier rows already accepted.
const CommandRow kCommands[] = {
    {"FileComment", L"FileHeaderComment", 0, IDS_CMD_FILECOMMENT},
    {"AnnotronFunctionComment", L"DoFunctionComment", 1, IDS_CMD_FUNCTIONCOMMENT},
    {"AnnotronChangelogComment", L"ChangeLogComment", 2, IDS_CMD_CHANGELOGCOMMENT},
    {"FormatCodeWithPreCondition", L"FormatCodeWithPreCondition", 3, IDS_CMD_FORMATCODE},
    {"AnnotronOption", L"ShowOption", 5, IDS_CMD_OPTION},
    {"AnnotronUpdateComment", L"UpdateComment", 6, IDS_CMD_UPDATECOMMENT},
};

const long kGlyphButton = 1;

std::string AddInKeyName() {
    return std::string("Software\\Microsoft\\DevStudio\\6.0\\AddIns\\") + tavelin::kProgId;
}

// The value's bytes up to the first zero; false when it is missing or does
// not fit a 512-byte buffer with its terminating zero.
bool ReadRegistryText(HKEY key, const char* valueName, std::string& text) {
    // On each path that returns false, text is left as it was; the callers clear it themselves.
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    if (::RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        return false;
    if (size > sizeof buffer) return false;
    const void* zero = std::memchr(buffer, '\0', size);
    if (!zero && size == sizeof buffer) return false;  // 512 bytes of text leave no room for the zero
    // The stored size may or may not count a terminating zero. "C:\Tools" stored with its zero has
    // size 9 and the zero at offset 8; stored without it, the size is 8 and no zero is found. Both
    // give the same 8 characters.
    text.assign(buffer, zero ? static_cast<const char*>(zero) - buffer : size);
    return true;
}

}  // namespace

// The result code is S_OK even when connecting fails; the outcome travels in onConnection, which
// may be null. Exceptions end here and count as not connected, so none crosses the COM boundary.
HRESULT CDSAddIn::OnConnection(IDispatch* application, VARIANT_BOOL firstTime, long cookie,
                               VARIANT_BOOL* onConnection) {
    bool connected = false;
    try {
        connected = Connect(application, firstTime != VARIANT_FALSE, cookie);
    } catch (...) {
        connected = false;
    }
    if (onConnection) *onConnection = connected ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

bool CDSAddIn::Connect(IDispatch* application, bool firstTime, long cookie) {
    if (!application) return false;
    win::ComPtr<IDispatch> ideApplication;
    if (FAILED(application->QueryInterface(devstudio::IID_IApplication, ideApplication.put_void())) ||
        !ideApplication)
        return false;
    m_cookie = cookie;

    CCommands* created = nullptr;
    if (FAILED(CCommands::Create(&created))) return false;
    // Create already counted one reference for its caller. Attach takes that one over without
    // adding another.
    m_commands = win::ComPtr<CCommands>::Attach(created);
    // Kept for the registration calls; the command object owns its own reference.
    IDispatch* ide = ideApplication.get();
    m_commands->SetHostApplication(ideApplication);

    // The directory has to be known before the files are loaded, and both steps come before the
    // IDE receives the command object, so no command is registered while the stores are still
    // unfilled.
    m_commands->SetAddInDirectory(GetAddInDirectory(firstTime));
    m_commands->LoadCommentFiles();

    HINSTANCE module = CServerModule::Instance().ModuleInstance();
    // Comes before AddCommands, since the method names registered there belong to the object
    // handed over here.
    CDispatchCaller(ide).Call(
        L"SetAddInInfo", {CDispatchCaller::Long(static_cast<long>(reinterpret_cast<INT_PTR>(module))),
                          CDispatchCaller::Object(static_cast<ICommands*>(m_commands.get())),
                          CDispatchCaller::Long(IDB_TOOLBAR_MEDIUM), CDispatchCaller::Long(IDB_TOOLBAR_LARGE),
                          CDispatchCaller::Long(m_cookie)});

    if (!AddCommands(ide)) return false;
    // Later connections register the commands again but add no buttons.
    if (firstTime) AddToolbarButtons(ide);
    return true;
}

bool CDSAddIn::AddCommands(IDispatch* application) {
    CDispatchCaller ide(application);
    for (const CommandRow& row : kCommands) {
        const std::string command = row.name + CServerModule::Instance().LoadResourceString(row.textId);
        // The argument builders only borrow these strings, so they are held in locals that outlive
        // the call.
        win::UniqueBstr commandString = win::ToBstr(command);
        win::UniqueBstr method(::SysAllocString(row.method));
        // Anything but an explicit yes counts as a refusal.
        VARIANT_BOOL accepted = VARIANT_FALSE;
        // The result of the call is not examined. A call that fails leaves accepted at
        // VARIANT_FALSE and so ends the loop just as a refusal does.
        ide.Call(L"AddCommand", {CDispatchCaller::String(commandString.get()),
                                 CDispatchCaller::String(method.get()), CDispatchCaller::Long(row.glyph),
                                 CDispatchCaller::Long(m_cookie), CDispatchCaller::BoolRef(&accepted)});
        if (accepted == VARIANT_FALSE) return false;
    }
    return true;
}

void CDSAddIn::AddToolbarButtons(IDispatch* application) {
    CDispatchCaller ide(application);
    for (const CommandRow& row : kCommands) {
        // The button refers to its command by the bare name, without the texts that AddCommands
        // appends.
        win::UniqueBstr name = win::ToBstr(row.name);
        ide.Call(L"AddCommandBarButton",
                 {CDispatchCaller::Long(kGlyphButton), CDispatchCaller::String(name.get()),
                  CDispatchCaller::Long(m_cookie)});
    }
}

std::string CDSAddIn::GetAddInDirectory(bool firstTime) {
    const std::string keyName = AddInKeyName();
    std::string directory;
    // A missing key or value leaves the directory empty.
    if (!firstTime) {
        win::UniqueHkey key;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS &&
            !ReadRegistryText(key.get(), "CFilePath", directory))
            directory.clear();
        return directory;
    }

    std::string fileName;
    {
        // The inner block closes this key before the same one is opened again for writing below.
        win::UniqueHkey key;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, KEY_ALL_ACCESS, key.put()) ==
                ERROR_SUCCESS &&
            !ReadRegistryText(key.get(), "FileName", fileName))
            fileName.clear();
    }
    directory = CFileAccess::DirectoryOf(fileName);

    win::UniqueHkey key;
    // Creates the key if it does not exist. The value's size includes the terminating zero, so a
    // directory of 8 characters is stored as 9 bytes. If storing fails, the directory is still
    // returned for this session.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, key.put(), nullptr) == ERROR_SUCCESS) {
        ::RegSetValueExA(key.get(), "CFilePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(directory.c_str()),
                         static_cast<DWORD>(directory.size() + 1));
    }
    return directory;
}

HRESULT CDSAddIn::OnDisconnection(VARIANT_BOOL /*lastTime*/) {
    // Drops only the add-in's own reference; the command object lives on for as long as someone
    // else holds one.
    m_commands.reset();
    return S_OK;
}
