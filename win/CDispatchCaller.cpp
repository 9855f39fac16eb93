/*
 * Turns typed requests into IDispatch calls. Property reads and writes go through InvokeByName,
 * and method calls go through the Invoke overloads, which put the arguments in the order COM
 * expects; both routes look the name up with IdOf and end in InvokeWith. The name is looked up
 * afresh on each call by name, as no DISPID is kept. Failures come back as the HRESULT of the step
 * that failed, and the typed getters reset their output first, so it holds no stale value.
 */
#include "win/CDispatchCaller.h"

#include <iterator>
#include <vector>

#include "win/AnsiText.h"

namespace win {

namespace {

// An argument of the given type whose value the builder fills in.
VARIANT Typed(VARTYPE type) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = type;
    return v;
}

// The texts of an EXCEPINFO are the caller's to free.
class CExceptionInfo : public EXCEPINFO {
public:
    // EXCEPINFO() zeroes the fields, so the destructor may run even when the object filled in
    // nothing: SysFreeString accepts null.
    CExceptionInfo() : EXCEPINFO() {}
    ~CExceptionInfo() {
        ::SysFreeString(bstrSource);
        ::SysFreeString(bstrDescription);
        ::SysFreeString(bstrHelpFile);
    }
    // A copy would free the same three strings twice.
    CExceptionInfo(const CExceptionInfo&) = delete;
    CExceptionInfo& operator=(const CExceptionInfo&) = delete;
};

}  // namespace

HRESULT CDispatchCaller::IdOf(const wchar_t* name, DISPID& id) const {
    if (!m_target) return E_POINTER;
    // GetIDsOfNames takes an array of non-const names, hence the cast.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    return m_target->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
}

HRESULT CDispatchCaller::InvokeWith(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) const {
    if (!m_target) return E_POINTER;
    // Lives only for this call: the caller gets the HRESULT, and the texts are freed on return.
    CExceptionInfo exception;
    UINT argumentError = 0;
    return m_target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception,
                            &argumentError);
}

HRESULT CDispatchCaller::InvokeByName(const wchar_t* name, WORD flags, DISPPARAMS& params,
                                      VARIANT* result) const {
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = IdOf(name, id);
    if (FAILED(hr)) return hr;
    return InvokeWith(id, flags, params, result);
}

HRESULT CDispatchCaller::Invoke(DISPID id, WORD flags, std::initializer_list<VARIANT> args,
                                VARIANT* result) const {
    // IDispatch takes the arguments last to first.
    std::vector<VARIANT> reversed(std::rbegin(args), std::rend(args));
    // The vector holds plain copies of the VARIANT structures and never clears them, so strings
    // and objects still belong to the caller.
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                         static_cast<UINT>(reversed.size()), 0};
    return InvokeWith(id, flags, params, result);
}

HRESULT CDispatchCaller::Invoke(const wchar_t* name, WORD flags, std::initializer_list<VARIANT> args,
                                VARIANT* result) const {
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = IdOf(name, id);
    if (FAILED(hr)) return hr;
    return Invoke(id, flags, args, result);
}

HRESULT CDispatchCaller::Get(const wchar_t* name, UniqueVariant& result) const {
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    return InvokeByName(name, DISPATCH_PROPERTYGET, params, result.put());
}

HRESULT CDispatchCaller::GetDispatch(const wchar_t* name, ComPtr<IDispatch>& out) const {
    out.reset();
    UniqueVariant value;
    HRESULT hr = Get(name, value);
    if (FAILED(hr)) return hr;
    if (value.vt == VT_DISPATCH) {
        out = ComPtr<IDispatch>(value.pdispVal);
        return S_OK;
    }
    // Some objects hand out IUnknown, which has to be asked for IDispatch; its refusal becomes the
    // result.
    if (value.vt == VT_UNKNOWN && value.punkVal) {
        return value.punkVal->QueryInterface(IID_IDispatch, out.put_void());
    }
    // A value of another type, or a null IUnknown, is a success with out null, so callers must
    // test out as well as the HRESULT.
    return S_OK;
}

HRESULT CDispatchCaller::GetText(const wchar_t* name, std::string& out) const {
    out.clear();
    UniqueVariant value;
    HRESULT hr = Get(name, value);
    if (FAILED(hr)) return hr;
    // Handled before the conversion, because VariantChangeType refuses VT_NULL.
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return S_OK;
    // Converts in place, so a number such as 12 is read as "12".
    if (value.vt != VT_BSTR && FAILED(::VariantChangeType(&value, &value, 0, VT_BSTR))) {
        return DISP_E_TYPEMISMATCH;
    }
    out = BstrToAnsi(value.bstrVal);
    return S_OK;
}

HRESULT CDispatchCaller::GetLong(const wchar_t* name, long& out) const {
    out = 0;
    UniqueVariant value;
    HRESULT hr = Get(name, value);
    if (FAILED(hr)) return hr;
    // Accepts whatever converts to a 32-bit integer: the text "12" gives 12 and an empty variant
    // 0. On failure out stays 0.
    hr = ::VariantChangeType(&value, &value, 0, VT_I4);
    if (FAILED(hr)) return hr;
    out = value.lVal;
    return S_OK;
}

HRESULT CDispatchCaller::Put(const wchar_t* name, const VARIANT& value) const {
    // DISPPARAMS wants a non-const pointer. This is a shallow copy that is never cleared, so the
    // caller keeps ownership of the value.
    VARIANT arg = value;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&arg, &named, 1, 1};
    return InvokeByName(name, DISPATCH_PROPERTYPUT, params, nullptr);
}

HRESULT CDispatchCaller::Call(const wchar_t* name, std::initializer_list<VARIANT> args,
                              VARIANT* result) const {
    // Gives the object a place for its return value when the caller passes null, unlike Invoke,
    // which hands the null on.
    UniqueVariant ignored;
    return Invoke(name, DISPATCH_METHOD, args, result ? result : ignored.put());
}

VARIANT CDispatchCaller::Bool(bool value) {
    VARIANT v = Typed(VT_BOOL);
    // VARIANT_TRUE is -1, not 1, so a C++ bool must not be stored directly.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT CDispatchCaller::Long(long value) {
    VARIANT v = Typed(VT_I4);
    v.lVal = value;
    return v;
}

VARIANT CDispatchCaller::String(BSTR value) {
    VARIANT v = Typed(VT_BSTR);
    // Clearing the built VARIANT would free the caller's string, so leave it uncleared.
    v.bstrVal = value;
    return v;
}

VARIANT CDispatchCaller::Object(IDispatch* value) {
    VARIANT v = Typed(VT_DISPATCH);
    v.pdispVal = value;
    return v;
}

VARIANT CDispatchCaller::BoolRef(VARIANT_BOOL* value) {
    VARIANT v = Typed(VT_BOOL | VT_BYREF);
    // The object may write through this pointer, so the variable must live until the call returns.
    v.pboolVal = value;
    return v;
}

}  // namespace win
