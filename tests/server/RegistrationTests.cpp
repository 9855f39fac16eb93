// Registration of the real TAVELIN.dll through regsvr32, as a user runs it,
// the registry entries read back, and the failures registration can meet.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/RegistryError.h"
#include "win/Scoped.h"

namespace {

using servertest::DllPath;
using servertest::KeyExists;
using servertest::ReadValue;
using servertest::RunRegsvr32;
using servertest::SubkeyNames;
using servertest::ValueNames;
using servertest::Visible;

// The ids and texts are spelled out here, not taken from the server's headers, so a changed
// constant in the DLL fails these tests.
const std::string kClsid = "{5DA03C18-0EAF-4A61-8D42-FB2C7AED9A80}";
const std::string kClassKey = "CLSID\\" + kClsid;
const std::string kProgId = "Tavelin.DSAddIn.1";
const std::string kVersionIndependentProgId = "TAVELIN Developer Studio Add-in";
// Differs from kVersionIndependentProgId only in letter case. Key names ignore case in the
// registry, but the stored data is compared byte by byte, so the two are not interchangeable.
const std::string kDescription = "Tavelin Developer Studio Add-in";
const std::string kLongDescription = "Adds commands to Developer Studio which perform useful functions";
const std::string kTypeLibKey = "TypeLib\\{0F37E82A-83CE-47B0-BF1F-3FD91C48DC25}";
const std::string kInterfaceKey = "Interface\\{AAFDBECE-AE9B-499D-8D33-039D998F35AF}";
// {0F37E82A-83CE-47B0-BF1F-3FD91C48DC25}
constexpr GUID kLibId = {0x0F37E82A, 0x83CE, 0x47B0, {0xBF, 0x1F, 0x3F, 0xD9, 0x1C, 0x48, 0xDC, 0x25}};

// number is the place in the order in which registration writes the entries, one more than the
// index in ExpectedEntries. The tests of failed registration depend on that order to tell what
// must exist and what must not.
struct Entry {
    int number;
    std::string key;
    const char* valueName;  // null: the default value
    std::string data;
};

// Entries 1 to 10 for a DLL at dllPath.
std::vector<Entry> ExpectedEntries(const std::string& dllPath) {
    return {
        {1, kProgId, nullptr, kDescription},
        {2, kProgId + "\\CLSID", nullptr, kClsid},
        {3, kVersionIndependentProgId, nullptr, kDescription},
        {4, kVersionIndependentProgId + "\\CLSID", nullptr, kClsid},
        {5, kClassKey, nullptr, kDescription},
        {6, kClassKey + "\\ProgID", nullptr, kProgId},
        {7, kClassKey + "\\VersionIndependentProgID", nullptr, kVersionIndependentProgId},
        {8, kClassKey + "\\InprocServer32", nullptr, dllPath},
        {9, kClassKey + "\\InprocServer32", "ThreadingModel", "both"},
        {10, kClassKey + "\\Description", nullptr, kLongDescription},
    };
}

// A fatal failure leaves only this function, so a caller's loop goes on to the next entry and one
// run reports each wrong one.
void ExpectEntry(const Entry& entry) {
    SCOPED_TRACE("entry " + std::to_string(entry.number) + ": " + entry.key + " / " +
                 (entry.valueName ? entry.valueName : "(default)"));
    const servertest::RegistryValue value = ReadValue(HKEY_CLASSES_ROOT, entry.key, entry.valueName);
    ASSERT_TRUE(value.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), value.type);
    // Stored with its terminating zero.
    EXPECT_EQ(Visible(entry.data + '\0'), Visible(value.bytes));
}

void ExpectEntryMissing(const Entry& entry) {
    SCOPED_TRACE("entry " + std::to_string(entry.number) + ": " + entry.key);
    EXPECT_FALSE(ReadValue(HKEY_CLASSES_ROOT, entry.key, entry.valueName).exists);
}

// Every key and value below key, as "path|name" -> type and bytes.
void Snapshot(HKEY root, const std::string& key, std::map<std::string, std::string>& out) {
    // The default value is listed under an empty name, while ReadValue takes null for it.
    for (const std::string& name : ValueNames(root, key)) {
        const servertest::RegistryValue value = ReadValue(root, key, name.empty() ? nullptr : name.c_str());
        out[key + "|" + name] = std::to_string(value.type) + ":" + Visible(value.bytes);
    }
    // Marks the key itself, so that a key without values or subkeys still shows in a comparison.
    out[key + "|<key>"] = "";
    for (const std::string& subkey : SubkeyNames(root, key)) Snapshot(root, key + "\\" + subkey, out);
}

// The ten entries lie under these three keys; taking the whole trees also catches keys and values
// beyond them.
std::map<std::string, std::string> SnapshotOfEntries() {
    std::map<std::string, std::string> out;
    for (const std::string& key : {kProgId, kVersionIndependentProgId, kClassKey})
        Snapshot(HKEY_CLASSES_ROOT, key, out);
    return out;
}

using Names = std::vector<std::string>;

TEST(Registration, Regsvr32WritesExactlyTheTenEntries) {
    ASSERT_EQ(0u, RunRegsvr32(DllPath()));

    for (const Entry& entry : ExpectedEntries(DllPath())) ExpectEntry(entry);

    // Nothing beside them.
    EXPECT_EQ(Names{""}, ValueNames(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_EQ(Names{"CLSID"}, SubkeyNames(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_EQ(Names{""}, ValueNames(HKEY_CLASSES_ROOT, kVersionIndependentProgId));
    EXPECT_EQ(Names{"CLSID"}, SubkeyNames(HKEY_CLASSES_ROOT, kVersionIndependentProgId));
    EXPECT_EQ(Names{""}, ValueNames(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_EQ((Names{"Description", "InprocServer32", "ProgID", "VersionIndependentProgID"}),
              SubkeyNames(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_EQ((Names{"", "ThreadingModel"}), ValueNames(HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32"));
    for (const char* leaf : {"ProgID", "VersionIndependentProgID", "Description"}) {
        EXPECT_EQ(Names{""}, ValueNames(HKEY_CLASSES_ROOT, kClassKey + "\\" + leaf)) << leaf;
        EXPECT_EQ(Names{}, SubkeyNames(HKEY_CLASSES_ROOT, kClassKey + "\\" + leaf)) << leaf;
    }

    // The CLSID as a client finds it: through the ProgID.
    CLSID fromProgId = {};
    // Follows entry 2, the CLSID key below the ProgID, as COM does for a client.
    EXPECT_EQ(S_OK, ::CLSIDFromProgID(L"Tavelin.DSAddIn.1", &fromProgId));
    wchar_t text[40] = {};
    ::StringFromGUID2(fromProgId, text, 40);
    EXPECT_EQ(std::wstring(L"{5DA03C18-0EAF-4A61-8D42-FB2C7AED9A80}"), std::wstring(text));

    // Nothing of the user's.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Classes\\" + kProgId));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\DevStudio"));
}

TEST(Registration, RegistersTheTypeLibraryStoredInTheDll) {
    ASSERT_EQ(0u, RunRegsvr32(DllPath()));

    const std::string version = kTypeLibKey + "\\1.0";
    ASSERT_TRUE(KeyExists(HKEY_CLASSES_ROOT, version));
    const std::string path = DllPath();
    // The type library is found by version, language 0 and platform; the data is the DLL's own
    // path, since the library is a resource inside it.
    EXPECT_EQ(path + '\0', ReadValue(HKEY_CLASSES_ROOT, version + "\\0\\win32", nullptr).bytes);
    EXPECT_EQ(path.substr(0, path.rfind('\\') + 1) + '\0',
              ReadValue(HKEY_CLASSES_ROOT, version + "\\HELPDIR", nullptr).bytes);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kInterfaceKey));

    win::ComPtr<ITypeLib> library;
    EXPECT_EQ(S_OK, ::LoadRegTypeLib(kLibId, 1, 0, 0, library.put()));
}

TEST(Registration, SecondRegistrationLeavesTheSameEntries) {
    ASSERT_EQ(0u, RunRegsvr32(DllPath()));
    const auto first = SnapshotOfEntries();
    ASSERT_EQ(0u, RunRegsvr32(DllPath()));
    EXPECT_EQ(first, SnapshotOfEntries());
}

TEST(Registration, UnregistrationRemovesTheEntriesAndKeepsTheTypeLibrary) {
    ASSERT_EQ(0u, RunRegsvr32(DllPath()));
    // Something a user stored under the class key goes with it.
    {
        win::UniqueHkey extra;
        // Creates Extra and Deeper in one call. Unregistration then meets a subkey of a subkey
        // that registration did not write and has to delete the whole tree, not just its own
        // entries.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CLASSES_ROOT, (kClassKey + "\\Extra\\Deeper").c_str(),
                                                   0, nullptr, 0, KEY_WRITE, nullptr, extra.put(), nullptr));
    }

    ASSERT_EQ(0u, RunRegsvr32(DllPath(), true));
    for (const Entry& entry : ExpectedEntries(DllPath())) ExpectEntryMissing(entry);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kVersionIndependentProgId));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID")) << "only the class's own key goes";

    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kTypeLibKey + "\\1.0\\0\\win32"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kInterfaceKey));

    EXPECT_EQ(0u, RunRegsvr32(DllPath(), true)) << "a second unregistration succeeds too";
}

// A copy of the DLL whose TYPELIB resource holds junk, loaded in this process.
class DamagedTypeLibrary : public ::testing::Test {
protected:
    // Copies the real DLL and overwrites its type library resource, so the copy has working code
    // but nothing loadable inside. An existing directory or an earlier copy is no obstacle: the
    // directory result is ignored and the copy overwrites.
    void MakeCopy(const std::string& directory, const std::string& name) {
        m_directory = directory;
        ::CreateDirectoryA(directory.c_str(), nullptr);
        m_path = directory + "\\" + name;
        ASSERT_TRUE(::CopyFileA(DllPath().c_str(), m_path.c_str(), FALSE)) << m_path;

        HANDLE update = ::BeginUpdateResourceA(m_path.c_str(), FALSE);
        ASSERT_TRUE(update);
        char junk[64];
        // Gives A5 A4 A7 A6 as the first four bytes, which is not the MSFT signature of a type
        // library.
        for (size_t i = 0; i < sizeof junk; ++i) junk[i] = static_cast<char>(0xA5 ^ i);
        // A resource is replaced only when type, id and language all match. With another language
        // the junk would be added beside the real library, which could still load.
        ASSERT_TRUE(::UpdateResourceA(update, "TYPELIB", MAKEINTRESOURCEA(1),
                                      MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), junk, sizeof junk));
        ASSERT_TRUE(::EndUpdateResourceA(update, FALSE));
    }

    // Runs DllRegisterServer in this process, so its exact HRESULT can be compared; regsvr32 gives
    // only an exit code. The module stays loaded in m_module because TearDown needs it to
    // unregister.
    HRESULT RegisterCopy() {
        m_module.reset(::LoadLibraryA(m_path.c_str()));
        if (!m_module) return E_UNEXPECTED;
        using Fn = HRESULT(STDAPICALLTYPE*)();
        auto registerServer = servertest::Export<Fn>(m_module.get(), "DllRegisterServer");
        return registerServer ? registerServer() : E_UNEXPECTED;
    }

    // Unregisters through the same module, then frees it. A second call finds m_module empty and
    // does nothing, which lets a test call it early before the framework does.
    void TearDown() override {
        if (m_module) {
            using Fn = HRESULT(STDAPICALLTYPE*)();
            auto unregisterServer = servertest::Export<Fn>(m_module.get(), "DllUnregisterServer");
            if (unregisterServer) unregisterServer();
        }
        m_module.reset();
    }

    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

    std::string m_directory;
    std::string m_path;
    win::UniqueHmodule m_module;
};

TEST_F(DamagedTypeLibrary, WithoutATlbBesideItRegistrationFailsWithTheLoadError) {
    ASSERT_EQ(0u, RunRegsvr32(DllPath(), true));
    MakeCopy("C:\\tavelin-damaged", "TavelinDamaged.dll");
    win::ComPtr<ITypeLib> unused;
    // The expected code is what the system itself gives for the missing .tlb beside the copy, so
    // registration must return the error of that fallback file.
    const HRESULT loadError = ::LoadTypeLib(L"C:\\tavelin-damaged\\TavelinDamaged.tlb", unused.put());
    ASSERT_TRUE(FAILED(loadError));

    EXPECT_EQ(loadError, RegisterCopy());

    const std::vector<Entry> entries = ExpectedEntries(m_path);
    // The type library is registered between entries 9 and 10, and nothing is rolled back on
    // failure: indexes 0 to 8 are in place, index 9 is not.
    for (int i = 0; i < 9; ++i) ExpectEntry(entries[i]);
    ExpectEntryMissing(entries[9]);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey + "\\Description"));
}

TEST_F(DamagedTypeLibrary, FallsBackToTheTlbBesideIt) {
    MakeCopy("C:\\tavelin-fallback", "TavelinFallback.dll");
    const std::string tlb = "C:\\tavelin-fallback\\TavelinFallback.tlb";
    // The name must be the copy's own with .tlb as extension, since that is the file registration
    // turns to when the resource fails to load.
    ASSERT_TRUE(::CopyFileA(servertest::TypeLibraryPath().c_str(), tlb.c_str(), FALSE));

    EXPECT_EQ(S_OK, RegisterCopy());

    for (const Entry& entry : ExpectedEntries(m_path)) ExpectEntry(entry);
    const std::string version = kTypeLibKey + "\\1.0";
    EXPECT_EQ(Visible(tlb + '\0'),
              Visible(ReadValue(HKEY_CLASSES_ROOT, version + "\\0\\win32", nullptr).bytes));
    // The zero is added as a one-character string; written inside a literal it would end the text
    // and be lost.
    EXPECT_EQ(Visible("C:\\tavelin-fallback\\" + std::string(1, '\0')),
              Visible(ReadValue(HKEY_CLASSES_ROOT, version + "\\HELPDIR", nullptr).bytes));

    // Put the real DLL's registration back for the tests that follow.
    TearDown();
    ASSERT_EQ(0u, RunRegsvr32(DllPath()));
}

// The ProgID key is a registry link into a hive that does not exist, so that
// registration cannot create it.
class BrokenProgIdKey : public DamagedTypeLibrary {
protected:
    // Unregistration clears the ProgID key so that it can be made anew as a link, and the type
    // library is removed separately because unregistration keeps it.
    void SetUp() override {
        ASSERT_EQ(0u, RunRegsvr32(DllPath(), true));
        ::UnRegisterTypeLib(kLibId, 1, 0, 0, SYS_WIN32);
        win::UniqueHkey link;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Tavelin.DSAddIn.1", 0, nullptr,
                                    REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                                    KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, link.put(), nullptr));
        // A link target is a path of the native registry namespace, and it is stored without a
        // terminating zero, hence the byte count from size() alone.
        const std::wstring target = L"\\Registry\\NoSuchHive\\Tavelin";
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(link.get(), L"SymbolicLinkValue", 0, REG_LINK,
                                                  reinterpret_cast<const BYTE*>(target.data()),
                                                  static_cast<DWORD>(target.size() * sizeof(wchar_t))));
    }
    // The order matters: the module goes first, then the link, and only then can regsvr32 create a
    // real ProgID key again.
    void TearDown() override {
        DamagedTypeLibrary::TearDown();
        using NtDeleteKeyFn = LONG(NTAPI*)(HANDLE);
        // NtDeleteKey deletes by handle. A deletion by name would follow the link to its missing
        // target and leave the link in place.
        auto deleteKey = servertest::Export<NtDeleteKeyFn>(::GetModuleHandleA("ntdll.dll"), "NtDeleteKey");
        HKEY link = nullptr;
        if (deleteKey && ::RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Tavelin.DSAddIn.1", REG_OPTION_OPEN_LINK,
                                         DELETE | KEY_READ, &link) == ERROR_SUCCESS) {
            win::UniqueHkey owned(link);
            deleteKey(owned.get());
        }
        ASSERT_EQ(0u, RunRegsvr32(DllPath()));
    }
};

TEST_F(BrokenProgIdKey, StopsRegistrationWithTheRegistryError) {
    win::UniqueHkey probe;
    // Asks the system for the error of creating this key, so the test is not tied to one fixed
    // code.
    const LONG createError = ::RegCreateKeyExA(HKEY_CLASSES_ROOT, kProgId.c_str(), 0, nullptr, 0,
                                               KEY_READ | KEY_WRITE, nullptr, probe.put(), nullptr);
    ASSERT_NE(ERROR_SUCCESS, createError) << "the link should make the key impossible to create";

    m_path = DllPath();
    EXPECT_EQ(tavelin::HResultFromRegistryError(createError), RegisterCopy());

    for (const Entry& entry : ExpectedEntries(DllPath())) {
        // Entries 1 and 2 lie under the link itself; the first is the one that fails, and nothing
        // after it may be written.
        if (entry.number > 2) ExpectEntryMissing(entry);
    }
    win::ComPtr<ITypeLib> library;
    EXPECT_TRUE(FAILED(::LoadRegTypeLib(kLibId, 1, 0, 0, library.put())))
        << "the type library is not registered";
}

TEST(RegistryError, BecomesAWin32FailureCode) {
    struct Case {
        LONG error;
        HRESULT expected;
    };
    // 0x12345 keeps 0x2345 and gains 0x80070000, which makes 0x80072345. Zero and negative values
    // are not wrapped and come back as they are.
    const Case cases[] = {
        {ERROR_SUCCESS, S_OK},
        {ERROR_FILE_NOT_FOUND, static_cast<HRESULT>(0x80070002)},
        {ERROR_ACCESS_DENIED, static_cast<HRESULT>(0x80070005)},
        {ERROR_MORE_DATA, static_cast<HRESULT>(0x800700EA)},
        {0x12345, static_cast<HRESULT>(0x80072345)},  // only the low 16 bits are kept
        {-7, -7},                                     // negative values pass unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, tavelin::HResultFromRegistryError(c.error)) << "error " << c.error;
        // Checks the table itself against the platform, so a wrong expectation cannot pass with an
        // equally wrong function.
        EXPECT_EQ(HRESULT_FROM_WIN32(static_cast<unsigned long>(c.error)), c.expected)
            << "agrees with the platform's macro for " << c.error;
    }
}

// The DLL's resources, read from the file as the system reads them.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        // As a data file the DLL's code is not run and its imports are not resolved; only its
        // resources can be read.
        m_dll.reset(::LoadLibraryExA(DllPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(m_dll);
    }
    win::UniqueHmodule m_dll;
};

TEST_F(Resources, TypeLibraryIsResourceOne) {
    HRSRC resource = ::FindResourceA(m_dll.get(), MAKEINTRESOURCEA(1), "TYPELIB");
    ASSERT_TRUE(resource);
    ASSERT_GE(::SizeofResource(m_dll.get(), resource), 4u);
    const char* bytes = static_cast<const char*>(::LockResource(::LoadResource(m_dll.get(), resource)));
    EXPECT_EQ("MSFT", std::string(bytes, 4)) << "the platform's type library format";
}

// The flags as the type library file stores them, read from its MSFT header
// and type-info records, independent of what a loader makes of them.
TEST_F(Resources, TypeLibraryStoresTheFlags) {
    HRSRC resource = ::FindResourceA(m_dll.get(), MAKEINTRESOURCEA(1), "TYPELIB");
    ASSERT_TRUE(resource);
    const DWORD size = ::SizeofResource(m_dll.get(), resource);
    const BYTE* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(m_dll.get(), resource)));
    // Copies four bytes, as the offset need not be aligned for an integer. A resource too short
    // for the offset gives 0 instead of a read past its end.
    auto at = [&](DWORD offset) {
        INT32 value = 0;
        if (offset + 4 <= size) std::memcpy(&value, bytes + offset, 4);
        return value;
    };
    const INT32 varFlags = at(0x14);
    const INT32 libraryFlags = at(0x1C);
    const INT32 typeInfoCount = at(0x20);
    EXPECT_EQ(0, libraryFlags);
    EXPECT_EQ(SYS_WIN32, varFlags & 0xF);
    // Fatal, because the checks below read two records: the dispatch interface first, then the
    // coclass.
    ASSERT_EQ(2, typeInfoCount);
    // Header, optional help DLL name offset, type-info offsets, then the
    // segment directory whose first segment holds the type-info records.
    const DWORD directory = 0x54 + ((varFlags & 0x100) ? 4 : 0) + 4 * typeInfoCount;
    // With two type infos the directory starts at 0x54 + 8 = 0x5C, or at 0x60 when the help name
    // offset is present. Its first field is the offset of the type-info records.
    const DWORD records = static_cast<DWORD>(at(directory));
    const DWORD recordSize = 0x64;
    // The flags are the thirteenth 32-bit field, at 0x30, so those of the coclass lie 0x64 + 0x30
    // = 0x94 bytes after the first record's start.
    const DWORD flagsOffset = 12 * 4;
    EXPECT_EQ(TKIND_DISPATCH, at(records) & 0xF);
    EXPECT_EQ(TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE, at(records + flagsOffset));
    EXPECT_EQ(TKIND_COCLASS, at(records + recordSize) & 0xF);
    EXPECT_EQ(TYPEFLAG_FCANCREATE, at(records + recordSize + flagsOffset));
}

// What the system shows in the DLL's properties: the version API on the
// built file, the texts in the language that the file itself declares.
class VersionInformation : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = DllPath();
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << path << " has no version information";
        // m_fixed and the texts found later point into this buffer, so it must keep its size once
        // it is filled.
        m_data.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoA(path.c_str(), 0, size, m_data.data()));

        UINT length = 0;
        ASSERT_TRUE(::VerQueryValueA(m_data.data(), "\\", reinterpret_cast<void**>(&m_fixed), &length));
        ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
        // Language and code page of the texts, the first pair of the translation table.
        void* table = nullptr;
        ASSERT_TRUE(::VerQueryValueA(m_data.data(), "\\VarFileInfo\\Translation", &table, &length));
        ASSERT_GE(length, 2 * sizeof(WORD));
        const WORD* translation = static_cast<const WORD*>(table);
        m_language = translation[0];
        char block[64];
        // Four hexadecimal digits each for language and code page: 0x0409 and 1200 give
        // \StringFileInfo\040904B0\, to which a text's name is appended.
        std::snprintf(block, sizeof block, "\\StringFileInfo\\%04X%04X\\", translation[0], translation[1]);
        m_block = block;
    }

    // The text that the file's properties show under name; "<none>" when there is none.
    std::string Text(const char* name) {
        char* value = nullptr;
        UINT length = 0;
        const std::string query = m_block + name;
        const bool found =
            ::VerQueryValueA(m_data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) &&
            value;
        return found ? value : "<none>";
    }

    std::vector<char> m_data;
    VS_FIXEDFILEINFO* m_fixed = nullptr;
    WORD m_language = 0;
    std::string m_block;
};

// "1.0.0.1" from the two halves of a binary version.
std::string Dotted(DWORD high, DWORD low) {
    // Each half packs two 16-bit numbers: 0x00010000 and 0x00000001 give 1.0.0.1.
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

// The same numbers as a version text is written: "1, 0, 0, 1".
std::string Listed(std::string dotted) {
    for (size_t at = dotted.find('.'); at != std::string::npos; at = dotted.find('.', at + 2))
        dotted.replace(at, 1, ", ");
    return dotted;
}

// The version resource holds the number four times, twice in binary and twice as text, and they
// can drift apart; all are held against the one TAVELIN_VERSION of the build.
TEST_F(VersionInformation, TheDllReportsTheVersionOfItsBuild) {
    EXPECT_EQ(Dotted(m_fixed->dwFileVersionMS, m_fixed->dwFileVersionLS), TAVELIN_VERSION);
    EXPECT_EQ(Dotted(m_fixed->dwProductVersionMS, m_fixed->dwProductVersionLS), TAVELIN_VERSION);
    EXPECT_EQ(Text("FileVersion"), Listed(TAVELIN_VERSION));
    EXPECT_EQ(Text("ProductVersion"), Listed(TAVELIN_VERSION));
}

TEST_F(VersionInformation, NamesTheFileAndTheProductInEnglish) {
    EXPECT_EQ(m_language, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), m_fixed->dwFileType);
    EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), m_fixed->dwFileOS);
    // The file's own name; Windows file names are not case-sensitive.
    EXPECT_EQ(::lstrcmpiA(Text("OriginalFilename").c_str(), "TAVELIN.dll"), 0) << Text("OriginalFilename");
    EXPECT_EQ(Text("FileDescription"), "Tavelin DLL");
    EXPECT_EQ(Text("ProductName"), "Tavelin Dynamic Link Library");
    EXPECT_EQ(Text("InternalName"), "Tavelin");
}

}  // namespace
