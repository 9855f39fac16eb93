#pragma once
// Calls members of an automation object by name, as any automation client
// does: GetIDsOfNames, then Invoke. The add-in reaches the IDE's objects only
// this way, so any object model that answers the member names will do; the
// IDE stand-in runs the add-in's commands and the tests call both sides the
// same way.
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <string>

#include "win/Scoped.h"

namespace win {

class CDispatchCaller {
public:
    // target is not owned and must outlive the caller; null makes every call fail.
    explicit CDispatchCaller(IDispatch* target) : m_target(target) {}

    // The DISPID of a member name, as GetIDsOfNames leaves it.
    HRESULT IdOf(const wchar_t* name, DISPID& id) const;

    // Reads a property into result (cleared first).
    HRESULT Get(const wchar_t* name, UniqueVariant& result) const;
    // Reads an object-valued property; out is null unless the call gave an object.
    HRESULT GetDispatch(const wchar_t* name, ComPtr<IDispatch>& out) const;
    // Reads a string property as ANSI text; a missing string is the empty text.
    HRESULT GetText(const wchar_t* name, std::string& out) const;
    // Reads an integer property.
    HRESULT GetLong(const wchar_t* name, long& out) const;

    // Sets a property (its value the named argument DISPID_PROPERTYPUT).
    HRESULT Put(const wchar_t* name, const VARIANT& value) const;

    // Calls a method with its arguments in declaration order; the arguments are
    // borrowed (the caller keeps any string or object alive). result may be null.
    HRESULT Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* result = nullptr) const;

    // Invoke as it is, for callers that try what an object refuses: the flags
    // as given, args in declaration order and none of them named, result
    // passed on as it is (null included). The exception information that the
    // object may fill in is freed.
    HRESULT Invoke(DISPID id, WORD flags, std::initializer_list<VARIANT> args, VARIANT* result) const;
    HRESULT Invoke(const wchar_t* name, WORD flags, std::initializer_list<VARIANT> args,
                   VARIANT* result) const;

    // Argument builders. None of them takes ownership of what it points to.
    static VARIANT Bool(bool value);
    static VARIANT Long(long value);
    static VARIANT String(BSTR value);
    static VARIANT Object(IDispatch* value);
    static VARIANT BoolRef(VARIANT_BOOL* value);

private:
    HRESULT InvokeWith(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) const;
    HRESULT InvokeByName(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result) const;

    IDispatch* m_target;
};

}  // namespace win
