// The server lock count, read exactly from the server module, as the class
// object, LockServer and the add-in object change it. The program links the
// DLL's own objects, so the count is the one DllCanUnloadNow reads.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "devstudio/DevStudio.h"
#include "server/CServerModule.h"
#include "server/Guids.h"
#include "win/Scoped.h"

namespace {

using tavelin::CServerModule;

void* const kPoison = reinterpret_cast<void*>(0xDEADBEEF);

class ServerLock : public ::testing::Test {
protected:
    LONG Count() const { return CServerModule::Instance().LockCount(); }
    HRESULT GetClassObject(REFIID iid, void** out) {
        return CServerModule::Instance().GetClassObject(tavelin::CLSID_DSAddIn, iid, out);
    }
};

TEST_F(ServerLock, ClassObjectCountsOnceWhileOutsideReferencesAreHeld) {
    const LONG before = Count();

    win::ComPtr<IClassFactory> first;
    ASSERT_EQ(S_OK, GetClassObject(IID_IClassFactory, first.put_void()));
    EXPECT_EQ(before + 1, Count()) << "the first outside reference";
    EXPECT_EQ(2u, servertest::ReferenceCount(first.get())) << "the cache's reference and this one";

    win::ComPtr<IUnknown> second;
    ASSERT_EQ(S_OK, GetClassObject(IID_IUnknown, second.put_void()));
    EXPECT_EQ(static_cast<IUnknown*>(first.get()), second.get());
    win::ComPtr<IClassFactory> third = first;
    EXPECT_EQ(4u, servertest::ReferenceCount(first.get()));
    EXPECT_EQ(before + 1, Count()) << "more outside references lock no further";

    first.reset();
    third.reset();
    EXPECT_EQ(before + 1, Count()) << "one outside reference is still held";
    second.reset();
    EXPECT_EQ(before, Count()) << "the last outside reference is gone";

    // A refused interface leaves the cached object and the count as they were.
    void* out = kPoison;
    EXPECT_EQ(E_NOINTERFACE, GetClassObject(IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(before, Count());
    ASSERT_EQ(S_OK, GetClassObject(IID_IClassFactory, first.put_void()));
    EXPECT_EQ(2u, servertest::ReferenceCount(first.get())) << "the failed request kept no reference";
}

TEST_F(ServerLock, LockServerAndAddInObjectsCountOneEach) {
    win::ComPtr<IClassFactory> factory;
    ASSERT_EQ(S_OK, GetClassObject(IID_IClassFactory, factory.put_void()));
    const LONG held = Count();

    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    EXPECT_EQ(held + 1, Count());
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    EXPECT_EQ(held + 2, Count());
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    EXPECT_EQ(held, Count());

    win::ComPtr<IUnknown> addIn;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, devstudio::IID_IDSAddIn, addIn.put_void()));
    EXPECT_EQ(held + 1, Count()) << "a living add-in object";

    // Failed creations leave no object and no lock behind.
    void* out = kPoison;
    EXPECT_EQ(E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    out = kPoison;
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory->CreateInstance(addIn.get(), IID_IUnknown, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(held + 1, Count());

    addIn.reset();
    EXPECT_EQ(held, Count());
}

}  // namespace
