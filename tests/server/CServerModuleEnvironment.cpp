// The programs that link the DLL's objects run them as the DLL would: the
// server module is initialised once for the whole program, with the real
// TAVELIN.dll mapped as a data file as the module whose resources (strings,
// dialogs, type library) the objects use, and terminated at the end as the
// DLL's detach does. Without it the strings would be looked up in the test
// program, which has none, and the class table would be empty.
#include <windows.h>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/CServerModule.h"
#include "server/CTypeInfoCache.h"
#include "win/Scoped.h"

namespace {

class CServerModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Mapped for its resources only: no code of the DLL runs, and its own
        // copy of the server module stays untouched.
        m_resources.reset(::LoadLibraryExA(servertest::DllPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(m_resources) << "cannot map " << servertest::DllPath() << ", error " << ::GetLastError();
        tavelin::CServerModule::Instance().Init(reinterpret_cast<HINSTANCE>(m_resources.get()),
                                                tavelin::ClassTable());
    }
    void TearDown() override {
        tavelin::CServerModule::Instance().Term();
        tavelin::CTypeInfoCache::Commands().Release();
        m_resources.reset();
    }

private:
    win::UniqueHmodule m_resources;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CServerModuleEnvironment);

}  // namespace
