/*
 * Keeps the server's module handle and its class table, which ends at the entry without a clsid,
 * and answers class object, unload and registration requests from them. Init has to come first, as
 * it supplies both. GetClassObject creates a class object on the first request and caches it in
 * its table entry, where it stays until Term releases it.
 */
#include "server/CServerModule.h"

#include <vector>

#include "resources/resource.h"
#include "server/CRegistrar.h"
#include "server/Guids.h"

namespace tavelin {

CServerModule& CServerModule::Instance() {
    static CServerModule module;
    return module;
}

void CServerModule::Init(HINSTANCE instance, ClassEntry* classTable) {
    m_instance = instance;
    m_lockCount = 0;
    m_classTable = classTable;
}

void CServerModule::Term() {
    if (!m_classTable) return;
    // Runs once, on the detaching thread; no other thread can be inside.
    for (ClassEntry* entry = m_classTable; entry->clsid; ++entry) {
        // The view is cleared before the owning pointer lets go, so it never points at a released
        // object.
        entry->classObjectView.store(nullptr);
        entry->classObject.reset();
    }
}

std::string CServerModule::ModulePath() const {
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(m_instance, path, MAX_PATH);
    if (length >= MAX_PATH) length = MAX_PATH - 1;
    return std::string(path, length);
}

std::string CServerModule::LoadResourceString(UINT id, int bufferChars) const {
    std::vector<char> buffer(static_cast<size_t>(bufferChars) + 1, '\0');
    // bufferChars includes the terminating null, so a longer text is cut to bufferChars - 1
    // characters. A missing string gives an empty result.
    int length = ::LoadStringA(m_instance, id, buffer.data(), bufferChars);
    if (length < 0) length = 0;
    return std::string(buffer.data(), static_cast<size_t>(length));
}

HRESULT CServerModule::GetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!m_classTable) return CLASS_E_CLASSNOTAVAILABLE;

    ClassEntry* entry = m_classTable;
    while (entry->clsid && !::IsEqualCLSID(*entry->clsid, clsid)) ++entry;
    if (!entry->clsid) return CLASS_E_CLASSNOTAVAILABLE;

    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished object, and needs no mutex. classObject itself is read here only under the
    // mutex.
    IUnknown* classObject = entry->classObjectView.load(std::memory_order_acquire);
    if (!classObject) {
        std::lock_guard<std::mutex> guard(m_classObjectLock);
        // A second look: another thread may have created it meanwhile.
        if (!entry->classObject) {
            HRESULT hr = entry->createClassObject(entry->createInstance, entry->classObject.put());
            // The view is still null after a failure, so the next request tries again.
            if (FAILED(hr)) return hr;
            entry->classObjectView.store(entry->classObject.get(), std::memory_order_release);
        }
        classObject = entry->classObject.get();
    }
    // The cache keeps its own reference and the caller gets another. For a CClassFactory this
    // takes the count from 1 to 2, which locks the server.
    return classObject->QueryInterface(iid, out);
}

HRESULT CServerModule::CanUnloadNow() const {
    // No user-interface framework keeps objects of its own here, so the lock
    // count alone decides.
    return m_lockCount.load() == 0 ? S_OK : S_FALSE;
}

HRESULT CServerModule::RegisterServer() {
    for (ClassEntry* entry = m_classTable; entry && entry->clsid; ++entry) {
        HRESULT hr = entry->updateRegistry(true);
        if (FAILED(hr)) return hr;
    }

    HRESULT hr = CRegistrar::RegisterTypeLibrary(ModulePath());
    if (FAILED(hr)) return hr;

    // The class key must exist by now, so this follows the loop over the table. hr holds the type
    // library's success code, which is passed through as the result.
    return CRegistrar::WriteClassDescription(CLSID_DSAddIn, LoadResourceString(IDS_DESCRIPTION), hr);
}

HRESULT CServerModule::UnregisterServer() {
    // Results are ignored so that a failure in one class doesn't keep the others from being
    // removed.
    for (ClassEntry* entry = m_classTable; entry && entry->clsid; ++entry) entry->updateRegistry(false);
    return S_OK;
}

}  // namespace tavelin
