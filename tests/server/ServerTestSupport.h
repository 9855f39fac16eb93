#pragma once
// Helpers shared by the server tests: where the DLL under test lies, running
// a program as a user would, and reading registry entries back.
#include <windows.h>
#include <unknwn.h>

#include <string>
#include <vector>

#include "tests/support/VisibleBytes.h"

namespace servertest {

// Windows paths (Z:\...) of the DLL built by this tree and of its type library.
std::string DllPath();
std::string TypeLibraryPath();

// Runs commandLine, waits at most timeoutMs; the exit code, or ~0u when the
// program could not be started or did not finish in time.
DWORD RunProgram(const std::string& commandLine, DWORD timeoutMs = 60000);
// "regsvr32.exe /s [/u] path": the exit code.
DWORD RunRegsvr32(const std::string& dllPath, bool unregister = false);

// A registry value as it is stored.
struct RegistryValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::string bytes;  // every stored byte, terminating zero included
};
RegistryValue ReadValue(HKEY root, const std::string& key, const char* valueName);
bool KeyExists(HKEY root, const std::string& key);
std::vector<std::string> SubkeyNames(HKEY root, const std::string& key);
// Value names of the key; the unnamed (default) value is listed as "".
std::vector<std::string> ValueNames(HKEY root, const std::string& key);

// An exported function of module, or null.
template <typename Fn>
Fn Export(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// The object's reference count as its AddRef and Release report it, for the
// tests of reference counting itself.
ULONG ReferenceCount(IUnknown* object);

using testsupport::Visible;

}  // namespace servertest
