#pragma once
// The type information of one dual interface, loaded once per process from
// the registered type library, and a cache of its method names for
// GetIDsOfNames. Shared by every object that dispatches through it.
#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "win/Scoped.h"

namespace tavelin {

class CTypeInfoCache {
public:
    CTypeInfoCache(const IID& iid, const GUID& libid, WORD major, WORD minor);
    CTypeInfoCache(const CTypeInfoCache&) = delete;
    CTypeInfoCache& operator=(const CTypeInfoCache&) = delete;

    // The cache of ICommands, type library Tavelin 1.0.
    static CTypeInfoCache& Commands();

    // Loads the type information unless it is held already; S_OK or the
    // loading error. A failed load is tried again on the next call.
    HRESULT EnsureLoaded(LCID locale);

    // The IDispatch calls of an object that dispatches through this cache.
    HRESULT GetTypeInfo(LCID locale, ITypeInfo** out);
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, LCID locale, DISPID* dispIds);
    HRESULT Invoke(void* instance, DISPID dispId, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

    // Drops the type information and the name cache (when the DLL is detached).
    void Release();

private:
    struct NameEntry {
        std::wstring name;  // empty and unmatched when it could not be read
        size_t length = 0;
        DISPID dispId = DISPID_UNKNOWN;
        bool valid = false;
    };

    HRESULT Load(LCID locale);
    void FillNameCache(ITypeInfo* typeInfo);
    // DISPID_UNKNOWN when no entry has exactly this name.
    DISPID FindCachedName(const wchar_t* name) const;

    const IID m_iid;
    const GUID m_libid;
    const WORD m_major;
    const WORD m_minor;

    // m_typeInfo owns the reference; m_published is set once the name cache is
    // complete, so that readers never need the lock.
    win::ComPtr<ITypeInfo> m_typeInfo;
    std::atomic<ITypeInfo*> m_published{nullptr};
    std::vector<NameEntry> m_names;
    std::mutex m_loadLock;
};

}  // namespace tavelin
