// The command object's dispatch half: type information from the registered
// type library, names resolved through the name cache, calls run through the
// type information's Invoke.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CMessageBoxWatcher.h"
#include "ServerTestSupport.h"
#include "addin/CCommands.h"
#include "server/CServerModule.h"
#include "server/CTypeInfoCache.h"
#include "win/Scoped.h"

namespace {

using tavelin::CServerModule;
using tavelin::CTypeInfoCache;

win::ComPtr<CCommands> NewCommands() {
    CCommands* raw = nullptr;
    EXPECT_EQ(S_OK, CCommands::Create(&raw));
    return win::ComPtr<CCommands>::Attach(raw);
}

HRESULT CallMethod(IDispatch* object, DISPID id, WORD flags = DISPATCH_METHOD, DISPPARAMS* params = nullptr) {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    win::UniqueVariant result;
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params ? params : &none,
                                      result.put(), &exception, &argumentError);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
    return hr;
}

HRESULT IdOf(IDispatch* object, const wchar_t* name, DISPID& id) {
    std::wstring copy(name);
    LPOLESTR names[] = {&copy[0]};
    return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
}

void EnsureTypeLibraryRegistered() {
    win::ComPtr<ITypeLib> library;
    if (SUCCEEDED(::LoadRegTypeLib(LIBID_Tavelin, 1, 0, 0, library.put()))) return;
    ASSERT_EQ(0u, servertest::RunRegsvr32(servertest::DllPath()));
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTypeLibraryRegistered();
        m_commands = NewCommands();
        ASSERT_TRUE(m_commands);
    }
    IDispatch* Object() { return m_commands.get(); }
    win::ComPtr<CCommands> m_commands;
};

TEST_F(Dispatch, GetIDsOfNamesResolvesEveryMethod) {
    const std::pair<const wchar_t*, DISPID> cases[] = {
        {L"TavelinCommandMethod", 1},
        {L"FileHeaderComment", 2},
        {L"ShowOption", 3},
        {L"FunctionComment", 4},
        {L"DoFunctionComment", 5},
        {L"ChangeLogComment", 6},
        {L"FormatCodeWithPreCondition", 7},
        // Not an exact name: resolved by the type information, which ignores case.
        {L"fileheadercomment", 2},
        {L"FORMATCODEWITHPRECONDITION", 7},
    };
    for (const auto& [name, expected] : cases) {
        DISPID id = -12345;
        EXPECT_EQ(S_OK, IdOf(Object(), name, id)) << std::string(name, name + wcslen(name));
        EXPECT_EQ(expected, id) << std::string(name, name + wcslen(name));
    }
}

TEST_F(Dispatch, GetIDsOfNamesRefusesNamesOfNoMethod) {
    for (const wchar_t* name : {L"NoSuchMethod", L"FileHeaderCommentX", L"FileHeader", L""}) {
        DISPID id = -12345;
        EXPECT_EQ(DISP_E_UNKNOWNNAME, IdOf(Object(), name, id)) << std::string(name, name + wcslen(name));
    }
}

TEST_F(Dispatch, GetIDsOfNamesRefusesNullArrays) {
    DISPID id = 0;
    EXPECT_EQ(E_POINTER, Object()->GetIDsOfNames(IID_NULL, nullptr, 1, LOCALE_USER_DEFAULT, &id));
    LPOLESTR names[] = {nullptr};
    EXPECT_EQ(E_POINTER, Object()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
}

TEST_F(Dispatch, GetTypeInfoIgnoresTheIndexAndHandsOutOneTypeInfo) {
    win::ComPtr<ITypeInfo> atZero, atFive;
    ASSERT_EQ(S_OK, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, atZero.put()));
    ASSERT_EQ(S_OK, Object()->GetTypeInfo(5, LOCALE_USER_DEFAULT, atFive.put()));
    ASSERT_TRUE(atZero);
    EXPECT_EQ(atZero.get(), atFive.get());

    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, atZero->GetTypeAttr(&attributes));
    EXPECT_TRUE(::IsEqualGUID(IID_ICommands, attributes->guid));
    atZero->ReleaseTypeAttr(attributes);

    // Each call handed out a reference of its own: with both given back, the
    // cache still holds the same type information.
    const void* cached = atZero.get();
    atZero.reset();
    atFive.reset();
    win::ComPtr<ITypeInfo> again;
    ASSERT_EQ(S_OK, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, again.put()));
    EXPECT_EQ(cached, again.get());
    EXPECT_EQ(E_POINTER, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, nullptr));
}

TEST_F(Dispatch, GetTypeInfoCountIsOne) {
    UINT count = 0;
    EXPECT_EQ(S_OK, Object()->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(E_POINTER, Object()->GetTypeInfoCount(nullptr));
}

TEST_F(Dispatch, InvokeOfTheSampleCommandShowsVelmar) {
    CMessageBoxWatcher watcher("Tavelin");
    EXPECT_EQ(S_OK, CallMethod(Object(), 1));
    const CMessageBoxWatcher::Seen seen = watcher.Wait();
    ASSERT_TRUE(seen.found) << "no message box captioned Tavelin";
    EXPECT_EQ("Velmar", seen.text);
    EXPECT_TRUE(seen.errorIcon) << "the box shows the error icon";
    EXPECT_TRUE(seen.closed);
}

TEST_F(Dispatch, InvokeRefusesWhatIsNoMethodCall) {
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        HRESULT expected;
    };
    const Case cases[] = {
        {"DISPID 0", 0, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {"DISPID 8", 8, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {"DISPID -1", -1, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {"property get of method 1", 1, DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND},
        {"property put of method 1", 1, DISPATCH_PROPERTYPUT, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& c : cases) {
        // A method that ran would show its box; none may appear.
        CMessageBoxWatcher watcher("Tavelin", 300);
        EXPECT_EQ(c.expected, CallMethod(Object(), c.id, c.flags)) << c.what;
        EXPECT_FALSE(watcher.Wait().found) << c.what << ": a method ran";
    }
}

TEST(CommandObject, AnswersItsThreeInterfacesWithOnePointer) {
    win::ComPtr<CCommands> commands = NewCommands();
    ASSERT_TRUE(commands);
    for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_ICommands}) {
        win::ComPtr<IUnknown> answer;
        EXPECT_EQ(S_OK, commands.As(*iid, answer));
        EXPECT_EQ(static_cast<IUnknown*>(static_cast<ICommands*>(commands.get())), answer.get());
    }
    for (const IID* iid : {&IID_IClassFactory, &IID_ITypeInfo, &IID_IPersist}) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(E_NOINTERFACE, commands->QueryInterface(*iid, &out));
        EXPECT_EQ(nullptr, out);
    }
    EXPECT_EQ(E_POINTER, commands->QueryInterface(IID_IUnknown, nullptr));
}

TEST(CommandObject, CountsInTheServerLockWhileItLives) {
    const LONG before = CServerModule::Instance().LockCount();
    win::ComPtr<CCommands> first = NewCommands();
    EXPECT_EQ(before + 1, CServerModule::Instance().LockCount());
    win::ComPtr<CCommands> second = NewCommands();
    win::ComPtr<CCommands> secondAgain = second;
    EXPECT_EQ(before + 2, CServerModule::Instance().LockCount());
    second.reset();
    EXPECT_EQ(before + 2, CServerModule::Instance().LockCount()) << "one reference is still held";
    secondAgain.reset();
    first.reset();
    EXPECT_EQ(before, CServerModule::Instance().LockCount());
    EXPECT_EQ(E_POINTER, CCommands::Create(nullptr));
}

// The type library removed, and the cache empty as in a freshly loaded DLL.
class DispatchUnregistered : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTypeLibraryRegistered();
        ASSERT_EQ(S_OK, ::UnRegisterTypeLib(LIBID_Tavelin, 1, 0, 0, SYS_WIN32));
        CTypeInfoCache::Commands().Release();
        m_commands = NewCommands();
        ASSERT_TRUE(m_commands);
        win::ComPtr<ITypeLib> library;
        m_loadError = ::LoadRegTypeLib(LIBID_Tavelin, 1, 0, 0, library.put());
        ASSERT_TRUE(FAILED(m_loadError));
    }
    void TearDown() override { EnsureTypeLibraryRegistered(); }
    IDispatch* Object() { return m_commands.get(); }
    win::ComPtr<CCommands> m_commands;
    HRESULT m_loadError = S_OK;
};

TEST_F(DispatchUnregistered, EveryCallButGetTypeInfoCountReturnsTheLoadError) {
    UINT count = 0;
    EXPECT_EQ(S_OK, Object()->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);

    ITypeInfo* typeInfo = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(m_loadError, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo));
    EXPECT_EQ(nullptr, typeInfo);

    DISPID id = -12345;
    EXPECT_EQ(m_loadError, IdOf(Object(), L"FileHeaderComment", id));
    EXPECT_EQ(-12345, id) << "no DISPID is stored";

    CMessageBoxWatcher watcher("Tavelin", 300);
    EXPECT_EQ(m_loadError, CallMethod(Object(), 1));
    EXPECT_FALSE(watcher.Wait().found) << "nothing runs without the type library";
}

TEST_F(DispatchUnregistered, OnceRegisteredTheSameCallRuns) {
    EXPECT_EQ(m_loadError, CallMethod(Object(), 2));

    ASSERT_EQ(0u, servertest::RunRegsvr32(servertest::DllPath()));
    // The command may answer with a message box of its own; close it if so.
    CMessageBoxWatcher watcher("Tavelin", 3000);
    EXPECT_EQ(S_OK, CallMethod(Object(), 2));
    watcher.Stop();
    DISPID id = 0;
    EXPECT_EQ(S_OK, IdOf(Object(), L"FileHeaderComment", id));
    EXPECT_EQ(2, id);
}

TEST_F(DispatchUnregistered, ConcurrentFirstCallsLoadOneTypeInfo) {
    ASSERT_EQ(0u, servertest::RunRegsvr32(servertest::DllPath()));
    constexpr int kThreads = 8;
    std::vector<win::ComPtr<ITypeInfo>> seen(kThreads);
    std::vector<HRESULT> results(kThreads, E_FAIL);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] { results[i] = Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, seen[i].put()); });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(S_OK, results[i]) << "thread " << i;
        EXPECT_EQ(seen[0].get(), seen[i].get()) << "thread " << i;
    }
}

}  // namespace
