#pragma once
// The generic half of the stand-in's automation objects: IUnknown for
// IDispatch and the object's own IDE interface (which an object may withhold,
// see AnswersOwnInterface),
// and IDispatch on a name-to-DISPID table (names matched without regard to
// case, as OLE Automation does). Invoke checks the call the way a type
// library would (member kind, argument count, named arguments), records it
// in the model's call log and hands it to the derived object.
#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string>
#include <vector>

#include "idestandin/CCallLog.h"
#include "win/CUnknownBase.h"
#include "win/Scoped.h"

namespace standin {

class CStandInModel;

enum class MemberKind { ReadOnlyProperty, Property, Method };

struct DispatchMember {
    const wchar_t* name;
    DISPID id;
    MemberKind kind;
};

// The arguments of one Invoke, in declaration order, by-reference values
// followed and values coerced with VariantChangeType.
class CDispatchArgs {
public:
    CDispatchArgs(const DISPPARAMS* params, UINT* argErr) : m_params(params), m_argErr(argErr) {}

    size_t Count() const { return m_params ? m_params->cArgs : 0; }
    // Argument i as passed (null when there is no such argument).
    const VARIANT* Raw(size_t i) const;
    // True when argument i is absent or passed as "missing" (VT_ERROR DISP_E_PARAMNOTFOUND).
    bool IsMissing(size_t i) const;

    HRESULT Text(size_t i, std::string& out) const;
    HRESULT Long(size_t i, long& out) const;
    HRESULT Bool(size_t i, bool& out) const;
    HRESULT Dispatch(size_t i, win::ComPtr<IDispatch>& out) const;
    // An output boolean: VT_BOOL | VT_BYREF (or a by-reference variant holding one).
    HRESULT BoolOut(size_t i, VARIANT_BOOL*& out) const;

private:
    HRESULT Coerced(size_t i, VARTYPE type, win::UniqueVariant& out) const;
    HRESULT Mismatch(size_t i) const;

    const DISPPARAMS* m_params;
    UINT* m_argErr;
};

class CDispatchObject : public win::CUnknownBase<IDispatch> {
public:
    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argErr) override;

protected:
    CDispatchObject(std::shared_ptr<CStandInModel> model, const char* objectName, REFIID ownIid,
                    std::vector<DispatchMember> members);
    ~CDispatchObject() override;

    // The checked call. For CallKind::Get and Method, result is never null.
    virtual HRESULT OnInvoke(DISPID id, CallKind kind, const CDispatchArgs& args, VARIANT* result) = 0;
    // Whether QueryInterface gives out the object's own IDE interface now.
    virtual bool AnswersOwnInterface() const { return true; }

    CStandInModel& Model() const { return *m_model; }
    const std::shared_ptr<CStandInModel>& ModelPtr() const { return m_model; }

    // Result helpers.
    static HRESULT ReturnText(VARIANT* result, const std::string& text);
    static HRESULT ReturnLong(VARIANT* result, long value);
    // Hands over the object's reference; a null object gives VT_DISPATCH null ("Nothing").
    static HRESULT ReturnObject(VARIANT* result, win::ComPtr<IDispatch> object);

private:
    bool AnswersInterface(REFIID iid) const override;
    const DispatchMember* FindMember(DISPID id) const;
    void Record(const DispatchMember& member, CallKind kind, const DISPPARAMS* params) const;

    std::shared_ptr<CStandInModel> m_model;
    std::string m_objectName;
    IID m_ownIid;
    std::vector<DispatchMember> m_members;
};

// Makes a T (derived from CDispatchObject) and returns its first reference.
template <typename T, typename... Args>
win::ComPtr<IDispatch> MakeDispatch(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    return win::ComPtr<IDispatch>(static_cast<IDispatch*>(object));
}

}  // namespace standin
