#pragma once
// The server module: the DLL's instance handle, the server lock count that
// decides when the DLL may be unloaded, and the class table with its cached
// class objects. One instance per process.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>

#include "server/ClassEntry.h"

namespace tavelin {

class CServerModule {
public:
    static CServerModule& Instance();

    CServerModule(const CServerModule&) = delete;
    CServerModule& operator=(const CServerModule&) = delete;

    // Called when the DLL is attached to and detached from a process.
    // classTable: the classes the module serves (ClassTable() in the DLL).
    void Init(HINSTANCE instance, ClassEntry* classTable);
    void Term();

    // The module whose resources (strings, dialogs, bitmaps, type library) the
    // add-in uses. There is no framework resource state to switch: everything
    // is loaded through this handle explicitly.
    HINSTANCE ModuleInstance() const { return m_instance; }
    // The DLL's full path, read into a buffer of MAX_PATH characters.
    std::string ModulePath() const;
    // String resource id, read into a buffer of bufferChars characters.
    std::string LoadResourceString(UINT id, int bufferChars = 256) const;

    LONG Lock() { return ++m_lockCount; }
    LONG Unlock() { return --m_lockCount; }
    LONG LockCount() const { return m_lockCount.load(); }

    // The lock that each living object of the DLL holds (win::CUnknownBase's ModuleLock).
    struct ObjectLock {
        static void Lock() { Instance().Lock(); }
        static void Unlock() { Instance().Unlock(); }
    };

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);
    HRESULT CanUnloadNow() const;
    HRESULT RegisterServer();
    HRESULT UnregisterServer();

private:
    CServerModule() = default;

    HINSTANCE m_instance = nullptr;
    std::atomic<LONG> m_lockCount{0};
    ClassEntry* m_classTable = nullptr;
    std::mutex m_classObjectLock;
};

}  // namespace tavelin
