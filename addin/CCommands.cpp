#include "addin/CCommands.h"

#include <new>

#include "server/CServerModule.h"
#include "server/CTypeInfoCache.h"

using tavelin::CServerModule;
using tavelin::CTypeInfoCache;

HRESULT CCommands::Create(CCommands** out) {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) CCommands();
    if (!*out) return E_OUTOFMEMORY;
    (*out)->AddRef();
    return S_OK;
}

CCommands::CCommands() { CServerModule::Instance().Lock(); }

CCommands::~CCommands() { CServerModule::Instance().Unlock(); }

HRESULT CCommands::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IDispatch) ||
        ::IsEqualIID(iid, IID_ICommands)) {
        *out = static_cast<ICommands*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CCommands::AddRef() { return ++m_refCount; }

ULONG CCommands::Release() {
    const ULONG count = --m_refCount;
    if (count == 0) delete this;
    return count;
}

HRESULT CCommands::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CCommands::GetTypeInfo(UINT /*index*/, LCID locale, ITypeInfo** out) {
    return CTypeInfoCache::Commands().GetTypeInfo(locale, out);
}

HRESULT CCommands::GetIDsOfNames(REFIID /*iid*/, LPOLESTR* names, UINT count, LCID locale,
                                 DISPID* dispIds) {
    return CTypeInfoCache::Commands().GetIDsOfNames(names, count, locale, dispIds);
}

HRESULT CCommands::Invoke(DISPID dispId, REFIID /*iid*/, LCID locale, WORD flags, DISPPARAMS* params,
                          VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    return CTypeInfoCache::Commands().Invoke(static_cast<ICommands*>(this), dispId, locale, flags,
                                             params, result, exception, argumentError);
}

void CCommands::EnableModeless(bool enable) {
    if (!m_hostApplication) return;
    OLECHAR name[] = L"EnableModeless";
    LPOLESTR names[] = {name};
    DISPID dispId = DISPID_UNKNOWN;
    if (FAILED(m_hostApplication->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispId)))
        return;
    VARIANTARG argument;
    ::VariantInit(&argument);
    argument.vt = VT_BOOL;
    argument.boolVal = enable ? VARIANT_TRUE : VARIANT_FALSE;
    DISPPARAMS params{&argument, nullptr, 1, 0};
    win::UniqueVariant result;
    m_hostApplication->Invoke(dispId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                              result.put(), nullptr, nullptr);
}

HRESULT CCommands::TavelinCommandMethod() {
    EnableModeless(false);
    ::MessageBoxA(nullptr, "Velmar", "Tavelin", MB_OK | MB_ICONERROR);
    EnableModeless(true);
    return S_OK;
}

HRESULT CCommands::FileHeaderComment() {
    // body comes with the add-in commands
    return S_OK;
}

HRESULT CCommands::ShowOption() {
    // body comes with the add-in commands
    return S_OK;
}

HRESULT CCommands::FunctionComment() {
    // body comes with the add-in commands
    return S_OK;
}

HRESULT CCommands::DoFunctionComment() {
    // body comes with the add-in commands
    return S_OK;
}

HRESULT CCommands::ChangeLogComment() {
    // body comes with the add-in commands
    return S_OK;
}

HRESULT CCommands::FormatCodeWithPreCondition() {
    // body comes with the add-in commands
    return S_OK;
}
