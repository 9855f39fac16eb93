#pragma once
// Writes and removes the server's entries under HKEY_CLASSES_ROOT and registers
// its type library. Every registry error comes back as an HRESULT.
#include <windows.h>

#include <string>

namespace tavelin {

struct ClassRegistration {
    const CLSID* clsid;
    const char* progId;
    const char* versionIndependentProgId;
    std::string description;
    std::string serverPath;
    const char* threadingModel;
};

class CRegistrar {
public:
    // ProgID, version-independent ProgID and the class key with its ProgID,
    // VersionIndependentProgID and InprocServer32 subkeys.
    static HRESULT RegisterServerClass(const ClassRegistration& entry);
    // Removes the two ProgID keys and the class key with everything below them.
    static void UnregisterServerClass(const ClassRegistration& entry);

    // Registers the type library stored in the module; if it can't be loaded
    // from there, the ".tlb" file beside the module.
    static HRESULT RegisterTypeLibrary(const std::string& modulePath);

    // Sets the default value of CLSID\{clsid}\Description. The class key must
    // exist already. Returns result unless one of the keys can't be opened.
    static HRESULT WriteClassDescription(const CLSID& clsid, const std::string& text, HRESULT result);

    // Deletes parent\name with everything below it. Stops, and leaves the key,
    // at the first subkey that can't be deleted.
    static LONG DeleteKeyTree(HKEY parent, const char* name);

    // The string form of a CLSID: 38 characters, braces, upper-case digits.
    static std::string ClsidString(const CLSID& clsid);

    // modulePath with everything from its last "." replaced by ".tlb".
    static std::string TypeLibraryFileBeside(const std::string& modulePath);
    // The path up to and including its last "\", "/" or ":"; empty without one.
    static std::string DirectoryOf(const std::string& path);

private:
    static HRESULT RegisterProgId(const char* progId, const std::string& description,
                                  const std::string& clsidText);
};

}  // namespace tavelin
