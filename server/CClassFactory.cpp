/*
 * Implements a COM class object whose reference count also drives the server lock. Create starts
 * the count at 0 and takes the first reference through QueryInterface; after that, a rise from 1
 * to 2 locks the server and a fall from 2 to 1 unlocks it. CreateInstance passes the request on to
 * the function given at creation.
 */
#include "server/CClassFactory.h"

#include <new>

#include "server/CServerModule.h"

namespace tavelin {

HRESULT CClassFactory::Create(CreateInstanceFn createInstance, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* factory = new (std::nothrow) CClassFactory(createInstance);
    if (!factory) return E_OUTOFMEMORY;
    return factory->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
}

HRESULT CClassFactory::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IClassFactory)) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CClassFactory::AddRef() {
    std::lock_guard<std::mutex> guard(m_lock);
    ULONG count = ++m_refCount;
    // The first reference beyond the cache's.
    if (count == 2) CServerModule::Instance().Lock();
    return count;
}

ULONG CClassFactory::Release() {
    ULONG count;
    {
        // The guard's scope ends before "delete this", because the mutex is a member and must be
        // unlocked while the object still exists.
        std::lock_guard<std::mutex> guard(m_lock);
        count = --m_refCount;
        if (count == 1) CServerModule::Instance().Unlock();
    }
    if (count == 0) delete this;
    return count;
}

HRESULT CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // COM lets an outer object ask a new inner object for IUnknown only.
    if (outer && !::IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    return m_createInstance(outer, iid, out);
}

HRESULT CClassFactory::LockServer(BOOL lock) {
    if (lock)
        CServerModule::Instance().Lock();
    else
        CServerModule::Instance().Unlock();
    return S_OK;
}

}  // namespace tavelin
