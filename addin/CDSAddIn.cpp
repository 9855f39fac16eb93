#include "addin/CDSAddIn.h"

#include <new>

#include "server/CServerModule.h"

using tavelin::CServerModule;

HRESULT CDSAddIn::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* addIn = new (std::nothrow) CDSAddIn();
    if (!addIn) return E_OUTOFMEMORY;
    // The count is 0 until the query succeeds; a failed query leaves nobody
    // holding the object.
    HRESULT hr = addIn->QueryInterface(iid, out);
    if (FAILED(hr)) delete addIn;
    return hr;
}

CDSAddIn::CDSAddIn() { CServerModule::Instance().Lock(); }

CDSAddIn::~CDSAddIn() { CServerModule::Instance().Unlock(); }

HRESULT CDSAddIn::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, devstudio::IID_IDSAddIn)) {
        *out = static_cast<devstudio::IDSAddIn*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CDSAddIn::AddRef() { return ++m_refCount; }

ULONG CDSAddIn::Release() {
    const ULONG count = --m_refCount;
    if (count == 0) delete this;
    return count;
}

HRESULT CDSAddIn::OnConnection(IDispatch* /*application*/, VARIANT_BOOL /*firstTime*/, long cookie,
                               VARIANT_BOOL* onConnection) {
    // connection comes with the add-in commands
    m_cookie = cookie;
    if (onConnection) *onConnection = VARIANT_FALSE;
    return S_OK;
}

HRESULT CDSAddIn::OnDisconnection(VARIANT_BOOL /*lastTime*/) {
    m_commands.reset();
    return S_OK;
}
