// The DLL's exports and its class object, on the real TAVELIN.dll loaded as
// the IDE loads it. The server lock count is watched through DllCanUnloadNow,
// which tells zero from non-zero only; ServerLockTests.cpp checks the exact
// counts on the same objects linked into a test program.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ServerTestSupport.h"
#include "devstudio/DevStudio.h"
#include "win/Scoped.h"

namespace {

// {5DA03C18-0EAF-4A61-8D42-FB2C7AED9A80}
constexpr CLSID kAddInClsid = {0x5DA03C18, 0x0EAF, 0x4A61, {0x8D, 0x42, 0xFB, 0x2C, 0x7A, 0xED, 0x9A, 0x80}};
// {E50FB0A7-C8EE-4C1E-BA09-6FEFCA44E957}, the coclass of the type library
constexpr CLSID kCommandsClsid = {
    0xE50FB0A7, 0xC8EE, 0x4C1E, {0xBA, 0x09, 0x6F, 0xEF, 0xCA, 0x44, 0xE9, 0x57}};
// {AAFDBECE-AE9B-499D-8D33-039D998F35AF}
constexpr IID kICommandsIid = {0xAAFDBECE, 0xAE9B, 0x499D, {0x8D, 0x33, 0x03, 0x9D, 0x99, 0x8F, 0x35, 0xAF}};
// An id that no class here uses, so a request for it has to end in CLASS_E_CLASSNOTAVAILABLE.
constexpr CLSID kUnknownClsid = {
    0x12345678, 0x1234, 0x1234, {0x12, 0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0x34}};

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using NoArgumentFn = HRESULT(STDAPICALLTYPE*)();

// The tests share one loaded DLL, and with it one lock count and one cached class object. Each
// test must therefore begin and end with nothing held; a reference or lock left behind also makes
// the next test fail in SetUp.
class ClassObject : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // A failed load only leaves the handle empty here; SetUp reports it for the test that
        // needs the DLL.
        s_dll.reset(::LoadLibraryA(servertest::DllPath().c_str()));
    }
    static void TearDownTestSuite() {
        // The DLL goes first, so that its detach still runs while COM is initialised on this
        // thread.
        s_dll.reset();
        ::CoUninitialize();
    }

    void SetUp() override {
        ASSERT_TRUE(s_dll) << "cannot load " << servertest::DllPath();
        m_getClassObject = servertest::Export<GetClassObjectFn>(s_dll.get(), "DllGetClassObject");
        m_canUnloadNow = servertest::Export<NoArgumentFn>(s_dll.get(), "DllCanUnloadNow");
        ASSERT_TRUE(m_getClassObject && m_canUnloadNow);
        ASSERT_EQ(S_OK, m_canUnloadNow()) << "an earlier test left something alive";
    }
    // Runs after the test body's locals are destroyed, so references held by smart pointers in the
    // body are already given back and only a real leftover yields S_FALSE.
    void TearDown() override { EXPECT_EQ(S_OK, m_canUnloadNow()) << "the test left something alive"; }

    // Returns a reference of the caller's own, which counts as a lock while it is held. A failure
    // is recorded without ending the test, so the result can be null.
    win::ComPtr<IClassFactory> Factory() {
        win::ComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK, m_getClassObject(kAddInClsid, IID_IClassFactory, factory.put_void()));
        return factory;
    }

    // Static because the framework makes a new fixture object for each test, while the module has
    // to stay loaded across them. The two function pointers are looked up again each time.
    static win::UniqueHmodule s_dll;
    GetClassObjectFn m_getClassObject = nullptr;
    NoArgumentFn m_canUnloadNow = nullptr;
};
win::UniqueHmodule ClassObject::s_dll;

// Every interface pointer a failed call hands out must be null.
void* const kPoison = reinterpret_cast<void*>(0xDEADBEEF);

struct GetClassObjectCase {
    const char* what;
    const CLSID* clsid;
    const IID* iid;
    HRESULT expected;
};

TEST_F(ClassObject, GetClassObjectAnswersEachRequest) {
    const GetClassObjectCase cases[] = {
        {"add-in class, IClassFactory", &kAddInClsid, &IID_IClassFactory, S_OK},
        {"add-in class, IUnknown", &kAddInClsid, &IID_IUnknown, S_OK},
        {"add-in class, IDispatch", &kAddInClsid, &IID_IDispatch, E_NOINTERFACE},
        {"add-in class, IDSAddIn", &kAddInClsid, &devstudio::IID_IDSAddIn, E_NOINTERFACE},
        {"coclass Commands", &kCommandsClsid, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {"unknown class", &kUnknownClsid, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {"interface id as class", &kICommandsIid, &IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a non-null value tells a call that cleared the pointer from one that never
        // wrote to it.
        void* out = kPoison;
        EXPECT_EQ(c.expected, m_getClassObject(*c.clsid, *c.iid, &out));
        // Attach takes over the reference the call returned without adding one. The poison value
        // is swapped for null first, because releasing it would call through an invalid address.
        win::ComPtr<IUnknown> object =
            win::ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(out == kPoison ? nullptr : out));
        EXPECT_NE(kPoison, out);
        EXPECT_EQ(SUCCEEDED(c.expected), out != nullptr);
        // Must come before the lock check: in the S_OK rows the reference still held would make
        // DllCanUnloadNow answer S_FALSE.
        object.reset();
        EXPECT_EQ(S_OK, m_canUnloadNow()) << "a failed or released request must not keep a lock";
    }
}

TEST_F(ClassObject, GetClassObjectRefusesNullOutPointer) {
    EXPECT_EQ(E_POINTER, m_getClassObject(kAddInClsid, IID_IClassFactory, nullptr));
    // The unknown class would otherwise give CLASS_E_CLASSNOTAVAILABLE, so E_POINTER here shows
    // that the out pointer is checked before the class is looked up.
    EXPECT_EQ(E_POINTER, m_getClassObject(kUnknownClsid, IID_IClassFactory, nullptr));
}

// The cache's own reference must not count as a lock, or the DLL could never be unloaded once a
// class object had been requested. Only references held outside count.
TEST_F(ClassObject, HandsOutTheSameCachedObjectAndLocksWhileHeld) {
    win::ComPtr<IClassFactory> first = Factory();
    EXPECT_EQ(S_FALSE, m_canUnloadNow());
    win::ComPtr<IUnknown> second;
    ASSERT_EQ(S_OK, m_getClassObject(kAddInClsid, IID_IUnknown, second.put_void()));
    win::ComPtr<IUnknown> firstIdentity;
    ASSERT_EQ(S_OK, first.As(IID_IUnknown, firstIdentity));
    EXPECT_EQ(firstIdentity.get(), second.get());
    EXPECT_EQ(static_cast<IUnknown*>(first.get()), second.get())
        << "IUnknown and IClassFactory share a pointer";

    // A bare address for the later comparison; it holds no reference and must not be used to call
    // the object.
    const void* cached = second.get();
    first.reset();
    firstIdentity.reset();
    EXPECT_EQ(S_FALSE, m_canUnloadNow()) << "one outside reference is still held";
    second.reset();
    EXPECT_EQ(S_OK, m_canUnloadNow());

    // Still cached: asked again, the same object comes back.
    win::ComPtr<IUnknown> again;
    ASSERT_EQ(S_OK, m_getClassObject(kAddInClsid, IID_IUnknown, again.put_void()));
    EXPECT_EQ(cached, again.get());
}

TEST_F(ClassObject, ClassObjectAnswersOnlyItsInterfaces) {
    win::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    void* out = kPoison;
    EXPECT_EQ(E_NOINTERFACE, factory->QueryInterface(IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    // The first call has just cleared the pointer, so without the poison the second null check
    // would pass even if nothing was written.
    out = kPoison;
    EXPECT_EQ(E_NOINTERFACE, factory->QueryInterface(IID_IPersist, &out));
    EXPECT_EQ(nullptr, out);
}

// The outer object exists only once the test runs, so a row just says whether to pass one.
struct CreateInstanceCase {
    const char* what;
    bool withOuter;
    const IID* iid;
    HRESULT expected;
};

// The aggregated IDispatch row has two reasons to fail. Expecting CLASS_E_NOAGGREGATION and not
// E_NOINTERFACE fixes the order: aggregation is refused before the interface is considered.
TEST_F(ClassObject, CreateInstanceAnswersEachRequest) {
    win::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    // Any object serves as an outer object: aggregation is refused before it is used.
    win::ComPtr<IUnknown> outer;
    ASSERT_EQ(S_OK, factory.As(IID_IUnknown, outer));

    const CreateInstanceCase cases[] = {
        {"IDSAddIn", false, &devstudio::IID_IDSAddIn, S_OK},
        {"IUnknown", false, &IID_IUnknown, S_OK},
        {"IDispatch", false, &IID_IDispatch, E_NOINTERFACE},
        {"ICommands", false, &kICommandsIid, E_NOINTERFACE},
        {"aggregated, IUnknown", true, &IID_IUnknown, CLASS_E_NOAGGREGATION},
        {"aggregated, IDSAddIn", true, &devstudio::IID_IDSAddIn, CLASS_E_NOAGGREGATION},
        {"aggregated, IDispatch", true, &IID_IDispatch, CLASS_E_NOAGGREGATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* out = kPoison;
        EXPECT_EQ(c.expected, factory->CreateInstance(c.withOuter ? outer.get() : nullptr, *c.iid, &out));
        EXPECT_NE(kPoison, out);
        // Owns the new object for this round only, so a created add-in is released before the next
        // row runs.
        win::ComPtr<IUnknown> instance =
            win::ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(out == kPoison ? nullptr : out));
        EXPECT_EQ(SUCCEEDED(c.expected), instance.get() != nullptr);
    }
    outer.reset();
    factory.reset();
    // TearDown: no failed creation left an add-in object (or a lock) behind.
}

TEST_F(ClassObject, CreateInstanceRefusesNullOutPointer) {
    win::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(E_POINTER, factory->CreateInstance(nullptr, devstudio::IID_IDSAddIn, nullptr));
}

TEST_F(ClassObject, AddInObjectKeepsTheDllLoadedWhileItLives) {
    win::ComPtr<IUnknown> addIn;
    {
        // The factory lives only in this block. Once it is released, the S_FALSE below can come
        // from the add-in object alone.
        win::ComPtr<IClassFactory> factory = Factory();
        ASSERT_TRUE(factory);
        ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, devstudio::IID_IDSAddIn, addIn.put_void()));
    }
    EXPECT_EQ(S_FALSE, m_canUnloadNow()) << "the add-in object counts as a lock";
    addIn.reset();
    EXPECT_EQ(S_OK, m_canUnloadNow());
}

TEST_F(ClassObject, AddInObjectAnswersIUnknownAndIDSAddInWithOnePointer) {
    win::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    win::ComPtr<devstudio::IDSAddIn> addIn;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, devstudio::IID_IDSAddIn, addIn.put_void()));
    factory.reset();

    win::ComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, addIn.As(IID_IUnknown, identity));
    EXPECT_EQ(static_cast<IUnknown*>(addIn.get()), identity.get());

    // IClassFactory is in the list because the add-in object must not answer for the class object
    // that created it.
    const IID* refused[] = {&IID_IDispatch, &IID_IClassFactory, &kICommandsIid};
    for (const IID* iid : refused) {
        void* out = kPoison;
        EXPECT_EQ(E_NOINTERFACE, addIn->QueryInterface(*iid, &out));
        EXPECT_EQ(nullptr, out);
    }
    EXPECT_EQ(E_POINTER, addIn->QueryInterface(IID_IUnknown, nullptr));
}

// Two locks are taken because DllCanUnloadNow tells only zero from non-zero: after one unlock the
// count must still be non-zero (2 - 1 = 1), which a plain on/off flag would fail. References are
// dropped before each check, as a held one would also give S_FALSE.
TEST_F(ClassObject, LockServerHoldsTheDllUntilUnlocked) {
    win::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    // Copying adds a reference, so both pointers have to be reset before only the LockServer locks
    // remain.
    win::ComPtr<IClassFactory> held = factory;
    factory.reset();
    held.reset();
    EXPECT_EQ(S_FALSE, m_canUnloadNow()) << "two locks are pending";

    // No pointer is left to unlock through, so the class object is requested again; the pending
    // locks belong to the server and outlast the earlier references.
    ASSERT_EQ(S_OK, m_getClassObject(kAddInClsid, IID_IClassFactory, factory.put_void()));
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory.reset();
    EXPECT_EQ(S_FALSE, m_canUnloadNow()) << "one lock is still pending";

    ASSERT_EQ(S_OK, m_getClassObject(kAddInClsid, IID_IClassFactory, factory.put_void()));
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory.reset();
    EXPECT_EQ(S_OK, m_canUnloadNow());
}

// The export directory of the loaded module, read the way the loader reads it.
std::set<std::string> ExportedNames(HMODULE module) {
    std::set<std::string> names;
    // The handle of a normally loaded module is its base address, and the offsets in the headers
    // are relative to it. A module mapped as a data file could not be read this way.
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A zero address means the module has no export directory, so the set stays empty.
    if (directory.VirtualAddress == 0) return names;
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
    // NumberOfFunctions counts address table slots, named or not. Four names with five slots, for
    // instance, would mean an export or a gap without a name.
    EXPECT_EQ(exports->NumberOfNames, exports->NumberOfFunctions) << "no export by ordinal only";
    return names;
}

TEST_F(ClassObject, DllExportsExactlyTheFourEntryPointsByName) {
    const std::set<std::string> expected = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"};
    // Comparing whole sets catches a missing name as well as an extra one, and also a decorated
    // form such as _DllCanUnloadNow@0, which a caller looking up the plain name would not find.
    EXPECT_EQ(expected, ExportedNames(s_dll.get()));
}

}  // namespace
