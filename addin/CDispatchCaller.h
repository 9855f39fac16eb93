#pragma once
// Calls members of an automation object by name: GetIDsOfNames, then Invoke.
// The IDE's objects are reached only this way, so any object model that
// answers the member names will do.
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <string>

#include "win/Scoped.h"

class CDispatchCaller {
public:
    // target is not owned and must outlive the caller; null makes every call fail.
    explicit CDispatchCaller(IDispatch* target) : m_target(target) {}

    // Reads a property into result (cleared first).
    HRESULT Get(const wchar_t* name, win::UniqueVariant& result) const;
    // Reads an object-valued property; out is null unless the call gave an object.
    HRESULT GetDispatch(const wchar_t* name, win::ComPtr<IDispatch>& out) const;
    // Reads a string property as ANSI text; a missing string is the empty text.
    HRESULT GetText(const wchar_t* name, std::string& out) const;
    // Reads an integer property.
    HRESULT GetLong(const wchar_t* name, long& out) const;

    // Sets a property.
    HRESULT Put(const wchar_t* name, const VARIANT& value) const;

    // Calls a method with its arguments in declaration order; the arguments are
    // borrowed (the caller keeps any string or object alive). result may be null.
    HRESULT Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* result = nullptr) const;

    // Argument builders. None of them takes ownership of what it points to.
    static VARIANT Bool(bool value);
    static VARIANT Long(long value);
    static VARIANT String(BSTR value);
    static VARIANT Object(IDispatch* value);
    static VARIANT BoolRef(VARIANT_BOOL* value);

private:
    HRESULT Invoke(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result) const;

    IDispatch* m_target;
};
