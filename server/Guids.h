#pragma once
// Identifiers of TAVELIN.dll. The interface, library and coclass identifiers
// come from Tavelin.idl (through the generated header); the add-in class is
// not in the type library, so its CLSID lives here.
#include <windows.h>

#include "Tavelin_h.h"

namespace tavelin {

// {5DA03C18-0EAF-4A61-8D42-FB2C7AED9A80}
inline constexpr CLSID CLSID_DSAddIn = {
    0x5DA03C18, 0x0EAF, 0x4A61, {0x8D, 0x42, 0xFB, 0x2C, 0x7A, 0xED, 0x9A, 0x80}};

inline constexpr char kProgId[] = "Tavelin.DSAddIn.1";
inline constexpr char kVersionIndependentProgId[] = "TAVELIN Developer Studio Add-in";
inline constexpr char kThreadingModel[] = "both";

inline constexpr WORD kTypeLibMajor = 1;
inline constexpr WORD kTypeLibMinor = 0;

}  // namespace tavelin
