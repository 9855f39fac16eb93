#pragma once
#include <windows.h>

namespace tavelin {

// A positive registry error e becomes 0x8007xxxx with e in the low 16 bits;
// zero (success) and negative values pass unchanged.
inline HRESULT HResultFromRegistryError(LONG error) {
    if (error <= 0) return static_cast<HRESULT>(error);
    return static_cast<HRESULT>(0x80070000UL | (static_cast<ULONG>(error) & 0xFFFFUL));
}

}  // namespace tavelin
