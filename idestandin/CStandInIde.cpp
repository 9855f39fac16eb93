/*
 * Plays the host's part for one in-process COM add-in: creates it, connects it, calls its methods
 * and lets it go. Connect fills m_addIn, and that pointer alone decides whether the add-in counts
 * as connected. RunCommand and InvokeMethod take the registered commands and the command dispatch
 * from the shared model, and like Connect they report failures through Fail, which leaves a text
 * for LastError. The static functions work on the registry, processes and loaded modules and use
 * no instance state.
 */
#include "idestandin/CStandInIde.h"

#include <vector>

#include "win/AnsiText.h"
#include "win/CDispatchCaller.h"

namespace standin {

namespace {

std::string HexCode(HRESULT hr) {
    char text[16];
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// Asks twice: the first query gives only the size, the second fetches the bytes. A null valueName
// reads the key's default value. out is changed only on success.
bool ReadStringValue(HKEY root, const std::string& keyName, const char* valueName, std::string& out) {
    win::UniqueHkey key;
    if (::RegOpenKeyExA(root, keyName.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // The extra zero byte ends the text even when the stored data has no terminator, so the assign
    // below stays inside the buffer.
    std::vector<char> buffer(size + 1, '\0');
    if (::RegQueryValueExA(key.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                           &size) != ERROR_SUCCESS) {
        return false;
    }
    out.assign(buffer.data());  // up to the terminating zero
    return true;
}

}  // namespace

CStandInIde::CStandInIde(std::shared_ptr<CStandInModel> model) : m_model(std::move(model)) {}

CStandInIde::~CStandInIde() {
    if (IsConnected()) Disconnect();
}

HRESULT CStandInIde::Fail(HRESULT hr, const std::string& message) {
    m_lastError = message + " (" + HexCode(hr) + ")";
    return hr;
}

HRESULT CStandInIde::FindClass(CLSID& clsid) {
    return ::CLSIDFromProgID(win::ToWide(kProgId).c_str(), &clsid);
}

std::string CStandInIde::RegisteredServerPath() {
    CLSID clsid;
    if (FAILED(FindClass(clsid))) return std::string();
    wchar_t text[64] = {};
    if (!::StringFromGUID2(clsid, text, 64)) return std::string();
    std::string path;
    // StringFromGUID2 writes the braces too, so text fits the key name as it is. The path is the
    // key's default value; when the read fails, path is still empty and that is the answer.
    ReadStringValue(HKEY_CLASSES_ROOT, "CLSID\\" + win::ToAnsi(text) + "\\InprocServer32", nullptr, path);
    return path;
}

HRESULT CStandInIde::Connect(const ConnectOptions& options) {
    if (IsConnected()) return Fail(E_UNEXPECTED, "the add-in is connected already");
    // Cleared only after the connected check, so a refused second call leaves the live
    // connection's results readable, while a failure before OnConnection cannot show those of an
    // earlier attempt.
    m_lastError.clear();
    m_connectionResult = VARIANT_FALSE;
    m_onConnectionHr = E_FAIL;

    CLSID clsid;
    HRESULT hr = FindClass(clsid);
    if (FAILED(hr)) return Fail(hr, std::string("no class is registered for ") + kProgId);

    // Has to come before the object is created, so that the value is there from the add-in's first
    // call on. An empty options.fileName is written as it is; only an absent one falls back to the
    // registered path.
    if (options.firstTime && options.writeFileName) {
        const std::string fileName = options.fileName ? *options.fileName : RegisteredServerPath();
        if (!WriteAddInValue("FileName", fileName)) {
            return Fail(E_FAIL, std::string("cannot write FileName under HKCU\\") + kAddInKey);
        }
    }

    win::ComPtr<devstudio::IDSAddIn> addIn;
    hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, devstudio::IID_IDSAddIn, addIn.put_void());
    if (FAILED(hr)) return Fail(hr, "CoCreateInstance of the add-in failed");
    if (!addIn) return Fail(E_POINTER, "CoCreateInstance gave no add-in object");

    win::ComPtr<IDispatch> application = m_model->CreateApplication();
    VARIANT_BOOL connected = VARIANT_FALSE;
    m_onConnectionHr = addIn->OnConnection(
        application.get(), options.firstTime ? VARIANT_TRUE : VARIANT_FALSE, options.cookie, &connected);
    m_connectionResult = connected;
    // Stored even after a refusal, so that Release below also undoes a SetAddInInfo made during
    // OnConnection. A refusal with a successful HRESULT still returns S_OK, so callers have to
    // look at IsConnected or ConnectionResult.
    m_addIn = std::move(addIn);
    if (FAILED(m_onConnectionHr) || connected == VARIANT_FALSE) Release();
    if (FAILED(m_onConnectionHr)) return Fail(m_onConnectionHr, "OnConnection failed");
    return S_OK;
}

HRESULT CStandInIde::InvokeMethod(const std::string& methodName) {
    win::ComPtr<IDispatch> commands = m_model->AddInDispatch();
    if (!commands) return Fail(E_UNEXPECTED, "the add-in has not called SetAddInInfo");
    const win::CDispatchCaller caller(commands.get());
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = caller.IdOf(win::ToWide(methodName).c_str(), id);
    if (FAILED(hr)) return Fail(hr, "GetIDsOfNames does not know " + methodName);
    win::UniqueVariant result;
    hr = caller.Invoke(id, DISPATCH_METHOD, {}, result.put());
    if (FAILED(hr)) return Fail(hr, "Invoke of " + methodName + " failed");
    return S_OK;
}

HRESULT CStandInIde::RunCommand(const std::string& commandName) {
    RegisteredCommand command;
    if (!m_model->FindCommand(commandName, command)) {
        return Fail(E_INVALIDARG, "no command " + commandName + " was registered");
    }
    return InvokeMethod(command.methodName);
}

HRESULT CStandInIde::Disconnect(bool lastTime) {
    if (!IsConnected()) return Fail(E_UNEXPECTED, "the add-in is not connected");
    // Counted before the call, so a failing OnDisconnection counts too; the release below happens
    // whatever it returns.
    ++m_disconnectionCalls;
    HRESULT hr = m_addIn->OnDisconnection(lastTime ? VARIANT_TRUE : VARIANT_FALSE);
    Release();
    return hr;
}

void CStandInIde::Release() {
    m_model->ClearAddInInfo();
    m_addIn.reset();
}

int CStandInIde::RegisterServer(const std::string& dllPath, bool unregister, DWORD timeoutMs) {
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    const std::string program = std::string(system) + "\\regsvr32.exe";
    // Both paths are quoted because they may hold spaces. CreateProcessA takes the command line as
    // a writable buffer, hence a non-const string passed by its first character.
    std::string commandLine = "\"" + program + "\" /s " + (unregister ? "/u " : "") + "\"" + dllPath + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return -1;
    }
    win::UniqueHandle processHandle(process.hProcess);
    win::UniqueHandle threadHandle(process.hThread);
    if (::WaitForSingleObject(processHandle.get(), timeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(processHandle.get(), 1);
        return -1;
    }
    DWORD code = 0;
    if (!::GetExitCodeProcess(processHandle.get(), &code)) return -1;
    return static_cast<int>(code);
}

bool CStandInIde::WriteAddInValue(const std::string& name, const std::string& value) {
    win::UniqueHkey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kAddInKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                          nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The size of a REG_SZ value includes the terminator, hence size() + 1; an empty value is
    // stored as one zero byte.
    return ::RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool CStandInIde::ReadAddInValue(const std::string& name, std::string& value) {
    return ReadStringValue(HKEY_CURRENT_USER, kAddInKey, name.c_str(), value);
}

bool CStandInIde::DeleteAddInValue(const std::string& name) {
    win::UniqueHkey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kAddInKey, 0, KEY_WRITE, key.put()) != ERROR_SUCCESS) return false;
    return ::RegDeleteValueA(key.get(), name.c_str()) == ERROR_SUCCESS;
}

bool CStandInIde::DeleteAddInKey() {
    // An absent key counts as success, so this can be called again. RegDeleteKeyA fails on a key
    // that has subkeys.
    const LONG result = ::RegDeleteKeyA(HKEY_CURRENT_USER, kAddInKey);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

HRESULT CStandInIde::DllCanUnloadNow() {
    std::string path = RegisteredServerPath();
    // GetModuleHandleA neither loads the DLL nor adds a reference, so asking does not keep it in
    // memory. The bare name below serves when the class is not registered or the DLL was loaded
    // from another path.
    HMODULE module = path.empty() ? nullptr : ::GetModuleHandleA(path.c_str());
    if (!module) module = ::GetModuleHandleA("TAVELIN.dll");
    if (!module) return E_FAIL;
    using CanUnload = HRESULT(STDAPICALLTYPE*)();
    auto canUnload =
        reinterpret_cast<CanUnload>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
    return canUnload ? canUnload() : E_FAIL;
}

}  // namespace standin
