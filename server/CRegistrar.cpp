/*
 * Writes the registry entries of a COM class, removes them again and registers the type library.
 * RegisterServerClass makes the two ProgID keys first, each naming the CLSID, and then the class
 * key that the CLSID leads to; UnregisterServerClass removes them in the same order through
 * DeleteKeyTree. A main key that can't be opened or created ends a registration with an HRESULT,
 * while the values and subkeys below it are written without a report. WriteClassDescription opens
 * the class key but doesn't create it, so it has to run after RegisterServerClass.
 */
#include "server/CRegistrar.h"

#include <oleauto.h>

#include <cstring>
#include <vector>

#include "server/RegistryError.h"
#include "win/AnsiText.h"
#include "win/Scoped.h"

namespace tavelin {
namespace {

LONG CreateKey(HKEY parent, const char* name, win::UniqueHkey& key) {
    // RegCreateKeyExA opens a key that already exists, so registering a second time writes over
    // the old values and doesn't fail.
    return ::RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                             key.put(), nullptr);
}

LONG SetString(HKEY key, const char* valueName, const std::string& data) {
    // The size of REG_SZ data includes the terminating null: "abc" is stored as 4 bytes.
    return ::RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                            static_cast<DWORD>(data.size() + 1));
}

// Creates parent\name and sets its default value; failures are not reported,
// the entries being optional once the parent key exists.
void SetSubkeyDefault(HKEY parent, const char* name, const std::string& data) {
    win::UniqueHkey key;
    if (CreateKey(parent, name, key) != ERROR_SUCCESS) return;
    SetString(key.get(), nullptr, data);
}

// Offset of the last character of path that is one of separators, or -1.
// Walks character by character so that a trail byte of a multi-byte
// character is never taken for a separator.
int LastOf(const std::string& path, const char* separators) {
    int last = -1;
    const char* start = path.c_str();
    for (const char* p = start; *p; p = ::CharNextA(p)) {
        // strchr would also find the terminating null of separators, but the loop condition ends
        // the walk before *p can be null. In "C:\a.dll" the separators "\/:" match at 1 and 2, and
        // the later match wins.
        if (std::strchr(separators, *p)) last = static_cast<int>(p - start);
    }
    return last;
}

}  // namespace

std::string CRegistrar::ClsidString(const CLSID& clsid) {
    wchar_t wide[40] = {};
    // The text takes 38 characters and a null, 39 in all, which fits the 40. The returned length
    // counts the null, so 1 or less means that there is no text.
    int length = ::StringFromGUID2(clsid, wide, 40);
    if (length <= 1) return std::string();
    return win::ToAnsi(wide);
}

HRESULT CRegistrar::RegisterProgId(const char* progId, const std::string& description,
                                   const std::string& clsidText) {
    win::UniqueHkey key;
    LONG error = CreateKey(HKEY_CLASSES_ROOT, progId, key);
    if (error != ERROR_SUCCESS) return HResultFromRegistryError(error);
    SetString(key.get(), nullptr, description);
    SetSubkeyDefault(key.get(), "CLSID", clsidText);
    return S_OK;
}

HRESULT CRegistrar::RegisterServerClass(const ClassRegistration& entry) {
    const std::string clsidText = ClsidString(*entry.clsid);

    // A failure returns at once and leaves the keys written so far. UnregisterServerClass can
    // still clear them, as it doesn't stop at an entry that is missing.
    HRESULT hr = RegisterProgId(entry.progId, entry.description, clsidText);
    if (FAILED(hr)) return hr;
    hr = RegisterProgId(entry.versionIndependentProgId, entry.description, clsidText);
    if (FAILED(hr)) return hr;

    win::UniqueHkey clsidRoot;
    // The CLSID root is opened, not created: it belongs to the system, and its absence is reported
    // as an error.
    LONG error = ::RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ | KEY_WRITE, clsidRoot.put());
    if (error != ERROR_SUCCESS) return HResultFromRegistryError(error);
    win::UniqueHkey classKey;
    error = CreateKey(clsidRoot.get(), clsidText.c_str(), classKey);
    if (error != ERROR_SUCCESS) return HResultFromRegistryError(error);

    SetString(classKey.get(), nullptr, entry.description);
    SetSubkeyDefault(classKey.get(), "ProgID", entry.progId);
    SetSubkeyDefault(classKey.get(), "VersionIndependentProgID", entry.versionIndependentProgId);
    win::UniqueHkey server;
    if (CreateKey(classKey.get(), "InprocServer32", server) == ERROR_SUCCESS) {
        SetString(server.get(), nullptr, entry.serverPath);
        SetString(server.get(), "ThreadingModel", entry.threadingModel);
    }
    return S_OK;
}

void CRegistrar::UnregisterServerClass(const ClassRegistration& entry) {
    // An empty name must not reach DeleteKeyTree: RegOpenKeyExA would then open HKEY_CLASSES_ROOT
    // itself, and the loop would start deleting its subkeys.
    if (entry.progId && *entry.progId) DeleteKeyTree(HKEY_CLASSES_ROOT, entry.progId);
    if (entry.versionIndependentProgId && *entry.versionIndependentProgId)
        DeleteKeyTree(HKEY_CLASSES_ROOT, entry.versionIndependentProgId);

    win::UniqueHkey clsidRoot;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ | KEY_WRITE, clsidRoot.put()) !=
        ERROR_SUCCESS)
        return;
    DeleteKeyTree(clsidRoot.get(), ClsidString(*entry.clsid).c_str());
}

LONG CRegistrar::DeleteKeyTree(HKEY parent, const char* name) {
    win::UniqueHkey key;
    LONG error = ::RegOpenKeyExA(parent, name, 0, KEY_READ | KEY_WRITE, key.put());
    if (error != ERROR_SUCCESS) return error;

    // RegDeleteKeyA refuses a key that still has subkeys, so these go first, depth first. The
    // index stays 0 because each deletion moves the next subkey into that place; counting up would
    // skip some. With two subkeys, the third pass gets ERROR_NO_MORE_ITEMS and ends the loop.
    for (;;) {
        char subkey[256] = {};
        // Set again on each pass, because the call replaces the buffer size with the length of the
        // name it found.
        DWORD length = sizeof subkey;
        error = ::RegEnumKeyExA(key.get(), 0, subkey, &length, nullptr, nullptr, nullptr, nullptr);
        if (error == ERROR_NO_MORE_ITEMS) break;
        if (error != ERROR_SUCCESS) return error;
        error = DeleteKeyTree(key.get(), subkey);
        // Without this return, a subkey that can't be deleted would come back at index 0 forever.
        if (error != ERROR_SUCCESS) return error;
    }
    // Windows only marks a key as deleted while a handle to it is open, so this function gives up
    // its own handle first.
    key.reset();
    return ::RegDeleteKeyA(parent, name);
}

std::string CRegistrar::TypeLibraryFileBeside(const std::string& modulePath) {
    int dot = LastOf(modulePath, ".");
    if (dot < 0) return modulePath + ".tlb";
    return modulePath.substr(0, static_cast<size_t>(dot)) + ".tlb";
}

std::string CRegistrar::DirectoryOf(const std::string& path) {
    // For "C:\a.dll" the offset is 2 and the result "C:\"; for "C:a.dll" it is "C:".
    int separator = LastOf(path, "\\/:");
    if (separator < 0) return std::string();
    return path.substr(0, static_cast<size_t>(separator) + 1);
}

HRESULT CRegistrar::RegisterTypeLibrary(const std::string& modulePath) {
    std::string path = modulePath;
    win::ComPtr<ITypeLib> library;
    HRESULT hr = ::LoadTypeLib(win::ToWide(path).c_str(), library.put());
    if (FAILED(hr)) {
        // path has to follow the file that the library is loaded from, since the registered path
        // and the help directory are both taken from it below.
        path = TypeLibraryFileBeside(modulePath);
        hr = ::LoadTypeLib(win::ToWide(path).c_str(), library.put());
        if (FAILED(hr)) return hr;
    }

    std::wstring widePath = win::ToWide(path);
    std::wstring helpDirectory = win::ToWide(DirectoryOf(path));
    // &text[0] gives the writable pointers that the call's parameters ask for. Without a directory
    // in path, the second one points at a lone null.
    return ::RegisterTypeLib(library.get(), &widePath[0], &helpDirectory[0]);
}

HRESULT CRegistrar::WriteClassDescription(const CLSID& clsid, const std::string& text, HRESULT result) {
    win::UniqueHkey clsidRoot;
    LONG error = ::RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ | KEY_WRITE, clsidRoot.put());
    if (error != ERROR_SUCCESS) return HResultFromRegistryError(error);
    win::UniqueHkey classKey;
    error =
        ::RegOpenKeyExA(clsidRoot.get(), ClsidString(clsid).c_str(), 0, KEY_READ | KEY_WRITE, classKey.put());
    if (error != ERROR_SUCCESS) return HResultFromRegistryError(error);

    SetSubkeyDefault(classKey.get(), "Description", text);
    return result;
}

}  // namespace tavelin
