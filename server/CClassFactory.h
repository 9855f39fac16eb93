#pragma once
// The class object of a class in the class table. Its first reference belongs
// to the table's cache; while any other reference is held, the class object
// keeps the DLL loaded (one count of the server lock).
#include <windows.h>
#include <unknwn.h>

#include <mutex>

#include "server/ClassEntry.h"

namespace tavelin {

class CClassFactory : public IClassFactory {
public:
    // Creates a class object and hands out its first reference.
    static HRESULT Create(CreateInstanceFn createInstance, IUnknown** out);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IClassFactory
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    explicit CClassFactory(CreateInstanceFn createInstance) : m_createInstance(createInstance) {}
    virtual ~CClassFactory() = default;

    // The count and the matching change of the server lock move together.
    std::mutex m_lock;
    ULONG m_refCount = 0;
    CreateInstanceFn m_createInstance;
};

}  // namespace tavelin
