// The registration helpers that do not need the registry of the class.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ServerTestSupport.h"
#include "server/CRegistrar.h"
#include "server/Guids.h"
#include "win/Scoped.h"

namespace {

using tavelin::CRegistrar;

TEST(Registrar, TypeLibraryFileBesideReplacesTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\dir\\TAVELIN.dll", "C:\\dir\\TAVELIN.tlb"},
        {"C:\\my.dir\\TAVELIN.dll", "C:\\my.dir\\TAVELIN.tlb"},
        {"C:\\dir\\a.b.dll", "C:\\dir\\a.b.tlb"},
        {"C:\\dir\\TAVELIN", "C:\\dir\\TAVELIN.tlb"},
        {"TAVELIN.", "TAVELIN.tlb"},
        {"", ".tlb"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(expected, CRegistrar::TypeLibraryFileBeside(path)) << path;
}

// The separator is kept so that a file name can be appended directly. Backslash, slash and the
// drive colon all count: C:TAVELIN.dll gives C:, and a bare file name gives an empty string.
TEST(Registrar, DirectoryOfKeepsTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\dir\\TAVELIN.dll", "C:\\dir\\"},
        {"C:/dir/sub/TAVELIN.tlb", "C:/dir/sub/"},
        {"C:TAVELIN.dll", "C:"},
        {"\\\\server\\share\\x.tlb", "\\\\server\\share\\"},
        {"TAVELIN.dll", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(expected, CRegistrar::DirectoryOf(path)) << path;
}

TEST(Registrar, ClsidStringIsTheUpperCaseBracedForm) {
    EXPECT_EQ("{5DA03C18-0EAF-4A61-8D42-FB2C7AED9A80}", CRegistrar::ClsidString(tavelin::CLSID_DSAddIn));
}

// Each test starts from a tree up to four keys deep beside a key that must survive, all under one
// root of the current user.
class DeleteKeyTree : public ::testing::Test {
protected:
    static constexpr const char* kRoot = "Software\\TavelinServerTests";
    void SetUp() override {
        for (const char* key : {"Tree\\A\\A1\\A11", "Tree\\A\\A2", "Tree\\B", "Keep"}) {
            win::UniqueHkey handle;
            ASSERT_EQ(ERROR_SUCCESS,
                      ::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kRoot) + "\\" + key).c_str(), 0,
                                        nullptr, 0, KEY_WRITE, nullptr, handle.put(), nullptr));
            // The size of 2 covers the letter and its terminating zero.
            ASSERT_EQ(ERROR_SUCCESS,
                      ::RegSetValueExA(handle.get(), "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2));
        }
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, kRoot, 0, KEY_ALL_ACCESS, m_root.put()));
    }
    void TearDown() override {
        // The handle is closed first, since a deleted key lingers until its last handle goes. The
        // result is ignored: this only clears what a test left.
        m_root.reset();
        CRegistrar::DeleteKeyTree(HKEY_CURRENT_USER, kRoot);
    }
    win::UniqueHkey m_root;
};

TEST_F(DeleteKeyTree, RemovesTheKeyWithEverythingBelowIt) {
    EXPECT_EQ(ERROR_SUCCESS, CRegistrar::DeleteKeyTree(m_root.get(), "Tree"));
    EXPECT_FALSE(servertest::KeyExists(m_root.get(), "Tree"));
    EXPECT_TRUE(servertest::KeyExists(m_root.get(), "Keep")) << "its sibling stays";
}

TEST_F(DeleteKeyTree, MissingKeyIsAnErrorAndDeletesNothing) {
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, CRegistrar::DeleteKeyTree(m_root.get(), "Absent"));
    EXPECT_TRUE(servertest::KeyExists(m_root.get(), "Tree\\A\\A1\\A11"));
    EXPECT_TRUE(servertest::KeyExists(m_root.get(), "Keep"));
}

}  // namespace
