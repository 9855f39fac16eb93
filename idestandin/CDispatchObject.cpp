/*
 * Answers late-bound IDispatch calls from a table of names, ids and kinds instead of a type
 * library. A caller first turns a name into an id with GetIDsOfNames; Invoke then settles the kind
 * of call, checks the shape of its arguments, lets the derived object's OnInvoke do the work and
 * logs the call. CDispatchArgs wraps the caller's DISPPARAMS so that OnInvoke can read plain C++
 * values. Each object holds a share of the model, which owns the call log and is told when the
 * object is created and destroyed.
 */
#include "idestandin/CDispatchObject.h"

#include <utility>

#include "idestandin/CStandInModel.h"
#include "win/AnsiText.h"

namespace standin {

namespace {

// A read-only property matches Get alone, so an attempt to write it ends in DISP_E_MEMBERNOTFOUND
// in Invoke.
bool KindMatches(MemberKind member, CallKind call) {
    switch (call) {
        case CallKind::Get: return member != MemberKind::Method;
        case CallKind::Put: return member == MemberKind::Property;
        case CallKind::Method: return member == MemberKind::Method;
        case CallKind::UnknownName: return false;
    }
    return false;
}

}  // namespace

// ---- CDispatchArgs ----------------------------------------------------------

const VARIANT* CDispatchArgs::Raw(size_t i) const {
    // The range check has to come before the index is turned round, as the unsigned subtraction
    // would wrap for a larger i. With three arguments, argument 0 is rgvarg[2] and argument 2 is
    // rgvarg[0].
    if (!m_params || i >= m_params->cArgs) return nullptr;
    // IDispatch passes the arguments last to first.
    return &m_params->rgvarg[m_params->cArgs - 1 - i];
}

bool CDispatchArgs::IsMissing(size_t i) const {
    const VARIANT* arg = Raw(i);
    return !arg || (arg->vt == VT_ERROR && arg->scode == DISP_E_PARAMNOTFOUND);
}

HRESULT CDispatchArgs::Mismatch(size_t i) const {
    // The caller is told the position in rgvarg, not the declared one: argument 1 of 5 is reported
    // as 3. Callers have found the argument through Raw first, so the result cannot drop below
    // zero.
    if (m_argErr) *m_argErr = static_cast<UINT>(Count() - 1 - i);
    return DISP_E_TYPEMISMATCH;
}

HRESULT CDispatchArgs::Coerced(size_t i, VARTYPE type, win::UniqueVariant& out) const {
    const VARIANT* arg = Raw(i);
    if (!arg) return DISP_E_BADPARAMCOUNT;
    win::UniqueVariant direct;
    // Works on a copy with any reference followed, so the conversion leaves the caller's variant
    // as it was. The string "12" read as VT_I4 gives 12.
    if (FAILED(::VariantCopyInd(direct.put(), const_cast<VARIANT*>(arg)))) return Mismatch(i);
    if (FAILED(::VariantChangeType(out.put(), &direct, 0, type))) return Mismatch(i);
    return S_OK;
}

HRESULT CDispatchArgs::Text(size_t i, std::string& out) const {
    win::UniqueVariant value;
    HRESULT hr = Coerced(i, VT_BSTR, value);
    if (FAILED(hr)) return hr;
    out = win::BstrToAnsi(value.bstrVal);
    return S_OK;
}

HRESULT CDispatchArgs::Long(size_t i, long& out) const {
    win::UniqueVariant value;
    HRESULT hr = Coerced(i, VT_I4, value);
    if (FAILED(hr)) return hr;
    out = value.lVal;
    return S_OK;
}

HRESULT CDispatchArgs::Bool(size_t i, bool& out) const {
    win::UniqueVariant value;
    HRESULT hr = Coerced(i, VT_BOOL, value);
    if (FAILED(hr)) return hr;
    // Compared with VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
    out = value.boolVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CDispatchArgs::Dispatch(size_t i, win::ComPtr<IDispatch>& out) const {
    out.reset();
    win::UniqueVariant value;
    HRESULT hr = Coerced(i, VT_DISPATCH, value);
    if (FAILED(hr)) return hr;
    out = win::ComPtr<IDispatch>(value.pdispVal);
    return S_OK;
}

// Gives a pointer into the caller's own storage, valid only during the call. Nothing is coerced
// here, since a converted copy would never carry the answer back.
HRESULT CDispatchArgs::BoolOut(size_t i, VARIANT_BOOL*& out) const {
    out = nullptr;
    const VARIANT* arg = Raw(i);
    if (!arg) return DISP_E_BADPARAMCOUNT;
    if (arg->vt == (VT_BOOL | VT_BYREF) && arg->pboolVal) {
        out = arg->pboolVal;
        return S_OK;
    }
    if (arg->vt == (VT_VARIANT | VT_BYREF) && arg->pvarVal && arg->pvarVal->vt == VT_BOOL) {
        out = &arg->pvarVal->boolVal;
        return S_OK;
    }
    return Mismatch(i);
}

// ---- CDispatchObject --------------------------------------------------------

CDispatchObject::CDispatchObject(std::shared_ptr<CStandInModel> model, const char* objectName, REFIID ownIid,
                                 std::vector<DispatchMember> members)
    : m_model(std::move(model)), m_objectName(objectName), m_ownIid(ownIid), m_members(std::move(members)) {
    // Uses m_model because the parameter has been moved from and is empty by now. The model must
    // not be null.
    m_model->ObjectCreated();
}

CDispatchObject::~CDispatchObject() { m_model->ObjectDestroyed(); }

// AnswersOwnInterface is asked on each query, so a derived object can change its answer during its
// life.
bool CDispatchObject::AnswersInterface(REFIID iid) const {
    return ::IsEqualIID(iid, IID_IDispatch) || (::IsEqualIID(iid, m_ownIid) && AnswersOwnInterface());
}

HRESULT CDispatchObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;  // no type library: callers go by name
    return S_OK;
}

HRESULT CDispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    // GetTypeInfoCount reports 0, so every index is out of range.
    return DISP_E_BADINDEX;
}

HRESULT CDispatchObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!::IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // All ids are preset, so a caller that ignores the error finds DISPID_UNKNOWN instead of stale
    // values. Only names[0] is looked up; with more names its id is still filled in, but the call
    // fails.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (const DispatchMember& member : m_members) {
        if (names[0] && ::lstrcmpiW(names[0], member.name) == 0) {
            ids[0] = member.id;
            // Named arguments are not supported.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    // Logged here because a name without an id never gets as far as Invoke, which records the
    // other calls.
    CallRecord record;
    record.object = m_objectName;
    record.member = win::ToAnsi(names[0]);
    record.kind = CallKind::UnknownName;
    m_model->Log().Add(std::move(record));
    return DISP_E_UNKNOWNNAME;
}

const DispatchMember* CDispatchObject::FindMember(DISPID id) const {
    for (const DispatchMember& member : m_members) {
        if (member.id == id) return &member;
    }
    return nullptr;
}

void CDispatchObject::Record(const DispatchMember& member, CallKind kind, const DISPPARAMS* params) const {
    CallRecord record;
    record.object = m_objectName;
    record.member = win::ToAnsi(member.name);
    record.kind = kind;
    CDispatchArgs args(params, nullptr);
    for (size_t i = 0; i < args.Count(); ++i) {
        record.args.push_back(CCallLog::ArgumentText(*args.Raw(i)));
        record.types.push_back(args.Raw(i)->vt);
    }
    m_model->Log().Add(std::move(record));
}

// Calls refused by the checks before OnInvoke leave no entry in the log; a call that OnInvoke
// itself fails is recorded like a successful one.
HRESULT CDispatchObject::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO*, UINT* argErr) {
    if (!::IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const DispatchMember* member = FindMember(id);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    static DISPPARAMS noParams = {nullptr, nullptr, 0, 0};
    if (!params) params = &noParams;

    CallKind kind;
    // Callers may set several flags at once, such as DISPATCH_METHOD with DISPATCH_PROPERTYGET, so
    // the member's own kind decides which one counts. Both put flags are treated as the same Put.
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) &&
        KindMatches(member->kind, CallKind::Put)) {
        kind = CallKind::Put;
    } else if ((flags & DISPATCH_METHOD) && KindMatches(member->kind, CallKind::Method)) {
        kind = CallKind::Method;
    } else if ((flags & DISPATCH_PROPERTYGET) && KindMatches(member->kind, CallKind::Get)) {
        kind = CallKind::Get;
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }

    if (kind == CallKind::Put) {
        if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        // By IDispatch convention the new value of a property travels as one named argument with
        // the id DISPID_PROPERTYPUT. This is the only named argument accepted.
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
            return DISP_E_PARAMNOTOPTIONAL;
        }
    } else if (params->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    if (kind == CallKind::Get && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;

    // Takes the answer when the caller passes no result, and frees it on return, so OnInvoke can
    // write without a null check.
    win::UniqueVariant ignored;
    VARIANT* out = result ? result : static_cast<VARIANT*>(&ignored);
    // Initialised rather than cleared, because the caller's variant may hold garbage that
    // VariantClear would try to free.
    if (result) ::VariantInit(result);
    HRESULT hr = OnInvoke(id, kind, CDispatchArgs(params, argErr), kind == CallKind::Put ? nullptr : out);
    // Recorded afterwards, so that an output argument shows what the object answered.
    Record(*member, kind, params);
    return hr;
}

// The caller takes over the string and must free it. When allocation fails, result is left
// untouched.
HRESULT CDispatchObject::ReturnText(VARIANT* result, const std::string& text) {
    win::UniqueBstr value = win::ToBstr(text);
    if (!value) return E_OUTOFMEMORY;
    result->vt = VT_BSTR;
    result->bstrVal = value.release();
    return S_OK;
}

HRESULT CDispatchObject::ReturnLong(VARIANT* result, long value) {
    result->vt = VT_I4;
    result->lVal = value;
    return S_OK;
}

HRESULT CDispatchObject::ReturnObject(VARIANT* result, win::ComPtr<IDispatch> object) {
    result->vt = VT_DISPATCH;
    // Detach passes the reference on without releasing it, so the caller has to release it.
    result->pdispVal = object.Detach();
    return S_OK;
}

}  // namespace standin
