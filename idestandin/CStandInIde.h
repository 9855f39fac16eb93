#pragma once
// The IDE's side of loading an add-in, done the way Developer Studio does it:
// "FileName" written under the add-in's key (when the add-in is first
// enabled), the class found by its ProgID, the object created in-process
// through COM, OnConnection with the application object, a first-time flag
// and a cookie, commands run by name through the dispatch interface handed
// over by SetAddInInfo, OnDisconnection, release. An add-in that answers
// false (or fails OnConnection) is let go at once, without OnDisconnection.
//
// COM must be initialised on the calling thread (single-threaded apartment,
// as on the IDE's user-interface thread). The commands are run on that thread;
// a CUiScript acts on the windows they show.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "devstudio/DevStudio.h"
#include "idestandin/CStandInModel.h"
#include "win/Scoped.h"

namespace standin {

struct ConnectOptions {
    bool firstTime = true;
    // On the first time only, as the IDE does: write "FileName" before connecting.
    bool writeFileName = true;
    // The value written (may be ""); none: the DLL's own path, InprocServer32 of the class.
    std::optional<std::string> fileName;
    long cookie = 1;
};

class CStandInIde {
public:
    static constexpr const char* kProgId = "Tavelin.DSAddIn.1";
    static constexpr const char* kAddInKey = "Software\\Microsoft\\DevStudio\\6.0\\AddIns\\Tavelin.DSAddIn.1";

    explicit CStandInIde(std::shared_ptr<CStandInModel> model);
    ~CStandInIde();  // disconnects, if connected
    CStandInIde(const CStandInIde&) = delete;
    CStandInIde& operator=(const CStandInIde&) = delete;

    CStandInModel& Model() { return *m_model; }
    const std::shared_ptr<CStandInModel>& ModelPtr() const { return m_model; }

    // Creates the add-in and calls OnConnection. The COM result; the add-in's
    // own answer is ConnectionResult(). When the add-in refuses, the IDE lets
    // go of it there and then: it is not connected, and OnDisconnection is
    // never called for it.
    HRESULT Connect(const ConnectOptions& options = ConnectOptions());
    bool IsConnected() const { return static_cast<bool>(m_addIn); }
    // The output flag of OnConnection: VARIANT_TRUE when the add-in connected.
    VARIANT_BOOL ConnectionResult() const { return m_connectionResult; }
    HRESULT OnConnectionResult() const { return m_onConnectionHr; }

    // Runs a registered command: its method name through GetIDsOfNames, then
    // Invoke(DISPATCH_METHOD) on the dispatch from SetAddInInfo.
    HRESULT RunCommand(const std::string& commandName);
    // Calls any method of that dispatch by name (FunctionComment, TavelinCommandMethod, ...).
    HRESULT InvokeMethod(const std::string& methodName);

    // OnDisconnection, then the IDE lets go of the command dispatch and the add-in.
    // E_UNEXPECTED, with no call, when the add-in is not connected.
    HRESULT Disconnect(bool lastTime = true);
    // Lets go without OnDisconnection (what the IDE does with an add-in that refused).
    void Release();
    // How often this IDE has called OnDisconnection.
    int OnDisconnectionCalls() const { return m_disconnectionCalls; }

    const std::string& LastError() const { return m_lastError; }

    // ---- Registry and registration -----------------------------------------
    static HRESULT FindClass(CLSID& clsid);
    // The registered InprocServer32 path of the add-in's class ("" when not registered).
    static std::string RegisteredServerPath();
    // Runs regsvr32 /s (with /u to unregister) on dllPath in a process of its
    // own and returns its exit code; -1 when it cannot be run or times out.
    static int RegisterServer(const std::string& dllPath, bool unregister = false, DWORD timeoutMs = 60000);
    // The add-in's key under HKEY_CURRENT_USER.
    static bool WriteAddInValue(const std::string& name, const std::string& value);
    static bool ReadAddInValue(const std::string& name, std::string& value);
    static bool DeleteAddInValue(const std::string& name);
    static bool DeleteAddInKey();
    // DllCanUnloadNow of the loaded add-in DLL (S_OK, S_FALSE; E_FAIL when not loaded).
    static HRESULT DllCanUnloadNow();

private:
    HRESULT Fail(HRESULT hr, const std::string& message);

    std::shared_ptr<CStandInModel> m_model;
    win::ComPtr<devstudio::IDSAddIn> m_addIn;
    VARIANT_BOOL m_connectionResult = VARIANT_FALSE;
    HRESULT m_onConnectionHr = E_FAIL;
    int m_disconnectionCalls = 0;
    std::string m_lastError;
};

}  // namespace standin
