#pragma once
// Conversions between the ANSI code page, in which the add-in and the IDE
// exchange text, and the wide strings and BSTRs that Win32 and COM take.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "win/Scoped.h"

namespace win {

// length < 0: up to the terminating zero; otherwise exactly length characters,
// zeros included. Null, empty or unconvertible text gives the empty text.
std::string ToAnsi(const wchar_t* text, int length = -1);

// All SysStringLen characters, so embedded zeros survive; null gives the empty text.
// (Named apart from ToAnsi: a BSTR overload would also catch plain wchar_t buffers.)
std::string BstrToAnsi(BSTR text);

// All text.size() bytes, zeros included; unconvertible text gives the empty string.
std::wstring ToWide(const std::string& text);

// As ToWide, but as a BSTR; empty text gives an empty (non-null) BSTR, and
// null means the allocation failed.
UniqueBstr ToBstr(const std::string& text);

}  // namespace win
