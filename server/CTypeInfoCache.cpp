/*
 * Loads the type information of one interface from its registered type library on first use and
 * answers dispatch calls from it. GetTypeInfo, GetIDsOfNames and Invoke each go through
 * EnsureLoaded, which calls Load only while nothing is published. Load fills the name table before
 * it publishes the pointer, so a reader that sees the pointer also sees the finished names and
 * needs no lock. GetIDsOfNames tries this table before it turns to the type information.
 */
#include "server/CTypeInfoCache.h"

#include <oleauto.h>

#include <cwchar>

#include "server/Guids.h"

namespace tavelin {

CTypeInfoCache::CTypeInfoCache(const IID& iid, const GUID& libid, WORD major, WORD minor)
    : m_iid(iid), m_libid(libid), m_major(major), m_minor(minor) {}

CTypeInfoCache& CTypeInfoCache::Commands() {
    static CTypeInfoCache cache(IID_ICommands, LIBID_Tavelin, kTypeLibMajor, kTypeLibMinor);
    return cache;
}

// The locale counts only for the call that really loads; once the pointer is published, later
// calls return S_OK whatever locale they pass.
HRESULT CTypeInfoCache::EnsureLoaded(LCID locale) {
    if (m_published.load(std::memory_order_acquire)) return S_OK;
    std::lock_guard<std::mutex> guard(m_loadLock);
    // A second look: another thread may have loaded it while this one waited.
    if (m_published.load(std::memory_order_acquire)) return S_OK;
    return Load(locale);
}

HRESULT CTypeInfoCache::Load(LCID locale) {
    win::ComPtr<ITypeLib> library;
    HRESULT hr = ::LoadRegTypeLib(m_libid, m_major, m_minor, locale, library.put());
    if (FAILED(hr)) return hr;

    win::ComPtr<ITypeInfo> typeInfo;
    hr = library->GetTypeInfoOfGuid(m_iid, typeInfo.put());
    if (FAILED(hr)) return hr;

    // Must come before the store below: its release pairs with the acquire in EnsureLoaded, and a
    // pointer published earlier would let other threads search m_names while it is still being
    // filled.
    FillNameCache(typeInfo.get());
    m_typeInfo = typeInfo;
    m_published.store(m_typeInfo.get(), std::memory_order_release);
    return S_OK;
}

// A failure here is not reported: a name that can't be read is just not matched in the table, and
// GetIDsOfNames then asks the type information for it.
void CTypeInfoCache::FillNameCache(ITypeInfo* typeInfo) {
    m_names.clear();
    TYPEATTR* attributes = nullptr;
    if (FAILED(typeInfo->GetTypeAttr(&attributes)) || !attributes) return;
    const UINT functionCount = attributes->cFuncs;
    typeInfo->ReleaseTypeAttr(attributes);

    m_names.resize(functionCount);
    for (UINT index = 0; index < functionCount; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(typeInfo->GetFuncDesc(index, &function)) || !function) continue;
        // Copied out first, since the FUNCDESC must not be read once it is released.
        const MEMBERID memberId = function->memid;
        typeInfo->ReleaseFuncDesc(function);

        win::UniqueBstr name;
        if (FAILED(typeInfo->GetDocumentation(memberId, name.put(), nullptr, nullptr, nullptr)) || !name)
            continue;
        NameEntry& entry = m_names[index];
        entry.length = ::SysStringLen(name.get());
        entry.name.assign(name.get(), entry.length);
        entry.dispId = memberId;
        entry.valid = true;
    }
}

DISPID CTypeInfoCache::FindCachedName(const wchar_t* name) const {
    const size_t length = std::wcslen(name);
    // Searched from the back, so of two functions with the same name the later one's id is
    // returned.
    for (auto entry = m_names.rbegin(); entry != m_names.rend(); ++entry) {
        if (entry->valid && entry->length == length && std::wmemcmp(entry->name.data(), name, length) == 0)
            return entry->dispId;
    }
    return DISPID_UNKNOWN;
}

HRESULT CTypeInfoCache::GetTypeInfo(LCID locale, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    HRESULT hr = EnsureLoaded(locale);
    if (FAILED(hr)) return hr;
    return m_typeInfo.CopyTo(out);
}

HRESULT CTypeInfoCache::GetIDsOfNames(LPOLESTR* names, UINT count, LCID locale, DISPID* dispIds) {
    HRESULT hr = EnsureLoaded(locale);
    if (FAILED(hr)) return hr;
    if (count == 0) return S_OK;
    if (!names || !dispIds) return E_POINTER;

    for (UINT i = 0; i < count; ++i) {
        if (!names[i]) return E_POINTER;
        const DISPID cached = FindCachedName(names[i]);
        if (cached != DISPID_UNKNOWN) {
            dispIds[i] = cached;
            continue;
        }
        // Not an exact match: the type information resolves the whole request
        // itself (ignoring letter case).
        hr = m_typeInfo->GetIDsOfNames(names, count, dispIds);
        if (FAILED(hr)) return hr;
    }
    return hr;
}

HRESULT CTypeInfoCache::Invoke(void* instance, DISPID dispId, LCID locale, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    HRESULT hr = EnsureLoaded(locale);
    if (FAILED(hr)) return hr;
    return m_typeInfo->Invoke(instance, dispId, flags, params, result, exception, argumentError);
}

// Takes no lock, so no other call may be using the cache meanwhile; a later EnsureLoaded would
// load again.
void CTypeInfoCache::Release() {
    m_published.store(nullptr);
    m_typeInfo.reset();
    m_names.clear();
    m_names.shrink_to_fit();
}

}  // namespace tavelin
