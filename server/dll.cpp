// Entry points of TAVELIN.dll.
//
// Every export works in the DLL's own resource context: there is no framework
// module state to switch, because the add-in loads every string, dialog,
// bitmap and its type library through its own instance handle, which
// CServerModule records at attach. The caller's state is never changed.
#include <windows.h>
#include <objbase.h>

#include "server/CServerModule.h"
#include "server/ClassEntry.h"
#include "server/CTypeInfoCache.h"

using tavelin::CServerModule;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            ::DisableThreadLibraryCalls(instance);
            CServerModule::Instance().Init(instance, tavelin::ClassTable());
            break;
        case DLL_PROCESS_DETACH:
            CServerModule::Instance().Term();
            tavelin::CTypeInfoCache::Commands().Release();
            break;
        default: break;
    }
    return TRUE;
}

STDAPI DllCanUnloadNow() { return CServerModule::Instance().CanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
    return CServerModule::Instance().GetClassObject(clsid, iid, out);
}

STDAPI DllRegisterServer() { return CServerModule::Instance().RegisterServer(); }

STDAPI DllUnregisterServer() { return CServerModule::Instance().UnregisterServer(); }
