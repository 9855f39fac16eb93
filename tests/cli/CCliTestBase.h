#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CChildProcess.h"
#include "tests/support/CTempDirectory.h"
#include "tests/support/VisibleBytes.h"

using testsupport::Visible;

#define EXPECT_BYTES(expected, actual) EXPECT_TRUE(testsupport::SameBytes(expected, actual))

// A private folder per test, and the program run as a child process in an
// environment that points every default location into that folder, so that
// no test sees the user's own templates.
class CCliTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string PathOf(const std::string& name) const;  // name may hold "/" for subfolders
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    std::vector<std::string> FolderEntries(const std::string& name = std::string()) const;
    // The text with every "@{name}" in it replaced by PathOf(name), for tables of cases.
    std::string ResolvePaths(std::string text) const;
    std::vector<std::string> ResolvePaths(const std::vector<std::string>& texts) const;

    ChildResult Run(const std::vector<std::string>& args, const std::string& input = std::string()) const;

    // The per-user configuration folder that the program looks in, under this test's folder.
    std::string ConfigFolder() const;

    static std::string Program();

    std::unique_ptr<CTempDirectory> m_temp;
    std::string m_folder;  // m_temp's path
    CChildProcess::Environment m_environment;
};
