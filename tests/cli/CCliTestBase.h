#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CChildProcess.h"

// Bytes as a failure message shows them: CR and LF spelt out (each LF also
// breaks the line, so that a diff stays readable), other control bytes in hex.
std::string Visible(const std::string& bytes);

#define EXPECT_BYTES(expected, actual) EXPECT_EQ(Visible(expected), Visible(actual))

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

    ChildResult Run(const std::vector<std::string>& args, const std::string& input = std::string()) const;

    // The per-user configuration folder that the program looks in, under this test's folder.
    std::string ConfigFolder() const;

    static std::string Program();

    std::string m_folder;
    CChildProcess::Environment m_environment;
};
