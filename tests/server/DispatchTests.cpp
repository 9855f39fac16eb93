// The command object's dispatch half: type information from the registered
// type library, names resolved through the name cache, calls run through the
// type information's Invoke.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "CMessageBoxWatcher.h"
#include "ServerTestSupport.h"
#include "addin/CCommands.h"
#include "server/CServerModule.h"
#include "server/CTypeInfoCache.h"
#include "win/CDispatchCaller.h"
#include "win/Scoped.h"

namespace {

using tavelin::CServerModule;
using tavelin::CTypeInfoCache;

win::ComPtr<CCommands> NewCommands() {
    CCommands* raw = nullptr;
    EXPECT_EQ(S_OK, CCommands::Create(&raw));
    return win::ComPtr<CCommands>::Attach(raw);
}

HRESULT CallMethod(IDispatch* object, DISPID id, WORD flags = DISPATCH_METHOD) {
    win::UniqueVariant result;
    return win::CDispatchCaller(object).Invoke(id, flags, {}, result.put());
}

// The names of a request, as writable wide strings for GetIDsOfNames.
class NameList {
public:
    NameList(std::initializer_list<const wchar_t*> names) : m_names(names.begin(), names.end()) {
        for (std::wstring& name : m_names) m_pointers.push_back(&name[0]);
    }
    // The pointers point into this object's own strings.
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;
    LPOLESTR* get() { return m_pointers.data(); }
    UINT size() const { return static_cast<UINT>(m_pointers.size()); }
    std::string Describe() const {
        std::string text;
        for (const std::wstring& name : m_names) text += (text.empty() ? "\"" : ", \"") + Narrow(name) + "\"";
        return "{" + text + "}";
    }

private:
    static std::string Narrow(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

    std::vector<std::wstring> m_names;
    std::vector<LPOLESTR> m_pointers;
};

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
        {L"UpdateComment", 8},
        // Not an exact name: resolved by the type information, which ignores case.
        {L"fileheadercomment", 2},
        {L"FORMATCODEWITHPRECONDITION", 7},
    };
    for (const auto& [name, expected] : cases) {
        DISPID id = -12345;
        EXPECT_EQ(S_OK, win::CDispatchCaller(Object()).IdOf(name, id))
            << std::string(name, name + wcslen(name));
        EXPECT_EQ(expected, id) << std::string(name, name + wcslen(name));
    }
}

// A request of several names. The type information's own GetIDsOfNames takes
// the names after the first as names of the first method's parameters (and
// these methods have none), so an exact method name that comes after the first
// can only be resolved by the name cache, one name at a time. A name that is
// not exactly a method's hands the whole request over to the type information.
TEST_F(Dispatch, GetIDsOfNamesResolvesExactNamesOneByOneThroughTheNameCache) {
    struct Case {
        NameList names;
        HRESULT expected;
        std::vector<DISPID> dispIds;
    };
    Case cases[] = {
        {{L"FileHeaderComment", L"ShowOption"}, S_OK, {2, 3}},
        {{L"FormatCodeWithPreCondition", L"TavelinCommandMethod", L"ChangeLogComment"}, S_OK, {7, 1, 6}},
        // The miss hands everything over: the type information finds the
        // method and no parameter "x".
        {{L"FileHeaderComment", L"x"}, DISP_E_UNKNOWNNAME, {2, DISPID_UNKNOWN}},
        // Letter case counts in the cache: "showoption" is a miss.
        {{L"FileHeaderComment", L"showoption"}, DISP_E_UNKNOWNNAME, {2, DISPID_UNKNOWN}},
        // After a miss whose hand-over fails, the later names are not looked up.
        {{L"fileheadercomment", L"ShowOption"}, DISP_E_UNKNOWNNAME, {2, DISPID_UNKNOWN}},
    };

    win::ComPtr<ITypeInfo> typeInfo;
    ASSERT_EQ(S_OK, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, typeInfo.put()));
    for (Case& c : cases) {
        SCOPED_TRACE(c.names.Describe());
        std::vector<DISPID> ids(c.names.size(), -12345);
        EXPECT_EQ(c.expected, Object()->GetIDsOfNames(IID_NULL, c.names.get(), c.names.size(),
                                                      LOCALE_USER_DEFAULT, ids.data()));
        EXPECT_EQ(c.dispIds, ids);

        // Every request is one that the type information alone refuses, so a
        // pass only comes from the cache's own rules.
        std::vector<MEMBERID> alone(c.names.size(), -12345);
        EXPECT_EQ(DISP_E_UNKNOWNNAME, typeInfo->GetIDsOfNames(c.names.get(), c.names.size(), alone.data()));
    }
}

TEST_F(Dispatch, GetIDsOfNamesRefusesNamesOfNoMethod) {
    for (const wchar_t* name : {L"NoSuchMethod", L"FileHeaderCommentX", L"FileHeader", L""}) {
        DISPID id = -12345;
        EXPECT_EQ(DISP_E_UNKNOWNNAME, win::CDispatchCaller(Object()).IdOf(name, id))
            << std::string(name, name + wcslen(name));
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
    ASSERT_TRUE(atZero);
    const ULONG withOne = servertest::ReferenceCount(atZero.get());
    ASSERT_EQ(S_OK, Object()->GetTypeInfo(5, LOCALE_USER_DEFAULT, atFive.put()));
    EXPECT_EQ(atZero.get(), atFive.get());
    EXPECT_EQ(withOne + 1, servertest::ReferenceCount(atZero.get())) << "the second call adds one reference";

    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, atZero->GetTypeAttr(&attributes));
    EXPECT_TRUE(::IsEqualGUID(IID_ICommands, attributes->guid));
    atZero->ReleaseTypeAttr(attributes);

    // Each call handed out a reference of its own: with both given back, the
    // cache still holds the same type information.
    const void* cached = atZero.get();
    atFive.reset();
    EXPECT_EQ(withOne, servertest::ReferenceCount(atZero.get()));
    atZero.reset();
    win::ComPtr<ITypeInfo> again;
    ASSERT_EQ(S_OK, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, again.put()));
    EXPECT_EQ(cached, again.get());
    EXPECT_EQ(withOne, servertest::ReferenceCount(again.get()))
        << "each handed-out reference was one of its own";
    EXPECT_EQ(E_POINTER, Object()->GetTypeInfo(0, LOCALE_USER_DEFAULT, nullptr));
}

TEST_F(Dispatch, GetTypeInfoCountIsOne) {
    UINT count = 0;
    EXPECT_EQ(S_OK, Object()->GetTypeInfoCount(&count));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(E_POINTER, Object()->GetTypeInfoCount(nullptr));
}

TEST_F(Dispatch, InvokeOfTheSampleCommandShowsVelmar) {
    CMessageBoxWatcher watcher;
    EXPECT_EQ(S_OK, CallMethod(Object(), 1));
    const CMessageBoxWatcher::Seen seen = watcher.Wait();
    ASSERT_TRUE(seen.found) << "no message box";
    EXPECT_EQ("Tavelin", seen.caption);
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
        {"DISPID 9", 9, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {"DISPID -1", -1, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {"property get of method 1", 1, DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND},
        {"property put of method 1", 1, DISPATCH_PROPERTYPUT, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& c : cases) {
        // A method that ran would show its box; none may appear.
        CMessageBoxWatcher watcher(300);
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
    EXPECT_EQ(m_loadError, win::CDispatchCaller(Object()).IdOf(L"FileHeaderComment", id));
    EXPECT_EQ(-12345, id) << "no DISPID is stored";

    CMessageBoxWatcher watcher(300);
    EXPECT_EQ(m_loadError, CallMethod(Object(), 1));
    EXPECT_FALSE(watcher.Wait().found) << "nothing runs without the type library";
}

TEST_F(DispatchUnregistered, OnceRegisteredTheSameCallRuns) {
    {
        CMessageBoxWatcher watcher(300);
        EXPECT_EQ(m_loadError, CallMethod(Object(), 2));
        EXPECT_FALSE(watcher.Wait().found) << "nothing runs without the type library";
    }

    ASSERT_EQ(0u, servertest::RunRegsvr32(servertest::DllPath()));
    // The file header comment runs; with no document open it says so.
    CMessageBoxWatcher watcher(5000);
    EXPECT_EQ(S_OK, CallMethod(Object(), 2));
    const CMessageBoxWatcher::Seen seen = watcher.Wait();
    ASSERT_TRUE(seen.found) << "the command showed no message box";
    EXPECT_EQ("Tavelin", seen.caption);
    EXPECT_EQ("Command Is Active When Text Type Document Is Present.", seen.text);
    EXPECT_TRUE(seen.errorIcon) << "the box shows the error icon";
    EXPECT_TRUE(seen.closed);
    DISPID id = 0;
    EXPECT_EQ(S_OK, win::CDispatchCaller(Object()).IdOf(L"FileHeaderComment", id));
    EXPECT_EQ(2, id);
}

// Threads that start together on an empty cache. Loads that run at the same
// time give each thread a type information of its own (Wine's library cache
// shares one only once a load has finished), so a load outside the cache's
// lock shows as different pointers. A load repeated after the lock (no second
// look) gets Wine's cached library back and cannot be told apart here.
void ExpectConcurrentFirstCallsShareOneTypeInfo(IDispatch* object) {
    constexpr int kThreads = 8;
    std::vector<win::ComPtr<ITypeInfo>> seen(kThreads);
    std::vector<HRESULT> results(kThreads, E_FAIL);
    std::vector<HRESULT> nameResults(kThreads, E_FAIL);
    std::vector<std::vector<DISPID>> ids(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            results[i] = object->GetTypeInfo(0, LOCALE_USER_DEFAULT, seen[i].put());
            NameList names{L"FileHeaderComment", L"FormatCodeWithPreCondition"};
            ids[i].assign(names.size(), -12345);
            nameResults[i] = object->GetIDsOfNames(IID_NULL, names.get(), names.size(), LOCALE_USER_DEFAULT,
                                                   ids[i].data());
        });
    go = true;
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE("thread " + std::to_string(i));
        EXPECT_EQ(S_OK, results[i]);
        EXPECT_EQ(seen[0].get(), seen[i].get())
            << "a type information of its own: loads ran at the same time";
        EXPECT_EQ(S_OK, nameResults[i]);
        EXPECT_EQ((std::vector<DISPID>{2, 7}), ids[i]);
    }
    ASSERT_TRUE(seen[0]);
    const ULONG withAll = servertest::ReferenceCount(seen[0].get());
    for (win::ComPtr<ITypeInfo>& typeInfo : seen) typeInfo.reset();
    // One reference again, besides the cache's own: each thread had one.
    win::ComPtr<ITypeInfo> again;
    ASSERT_EQ(S_OK, object->GetTypeInfo(0, LOCALE_USER_DEFAULT, again.put()));
    EXPECT_EQ(withAll - kThreads + 1, servertest::ReferenceCount(again.get()))
        << "each thread got one reference of its own";
}

TEST_F(DispatchUnregistered, ConcurrentFirstCallsShareOneTypeInfo) {
    ASSERT_EQ(0u, servertest::RunRegsvr32(servertest::DllPath()));
    // Each round starts from an empty cache, as in a freshly loaded DLL, and
    // gives concurrent loads a new chance to overlap.
    for (int round = 0; round < 10 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CTypeInfoCache::Commands().Release();
        ExpectConcurrentFirstCallsShareOneTypeInfo(Object());
    }
}

}  // namespace
