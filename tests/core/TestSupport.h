#pragma once
// Helpers shared by the core tests: byte-exact file access, visible bytes in
// failure messages, the source tree's test data, and a deadline for code that
// must end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include "win/Scoped.h"
#endif

namespace coretest {

// The bytes with \r, \n, \t, backslash and other control bytes written as escapes,
// in quotes, so that failure messages show line ends and trailing blanks.
std::string Visible(const std::string& bytes);
std::string Visible(const std::vector<std::string>& list);

// Byte-exact comparisons whose failure shows both sides with Visible, and for
// texts the first byte and line where they part.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual);
::testing::AssertionResult SameBytes(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual);
// For descriptions already made of Visible texts: shown as they are.
::testing::AssertionResult SameVisible(const std::string& expected, const std::string& actual);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// A path inside tests/core of the source tree, as this process must spell it
// (under Wine the Unix path /x/y is Z:\x\y).
std::string SourcePath(const std::string& relative);

#ifdef _WIN32
// Opens the file as another program may: without sharing, so that nobody else
// can open it until the handle goes. Invalid when the file cannot be opened.
win::UniqueFile HoldWithoutSharing(const std::string& path);
#endif

// Joins with the platform separator.
std::string Join(const std::string& directory, const std::string& name);

// Runs f on a worker thread and returns its result. If it has not finished
// after the given time, the process ends with a message: a loop without end
// then fails its test instead of hanging the suite.
template <typename F>
auto FinishWithin(std::chrono::seconds limit, const char* what, F f) -> decltype(f()) {
    auto task = std::async(std::launch::async, std::move(f));
    if (task.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "FAILED: %s did not finish within %d s\n", what,
                     static_cast<int>(limit.count()));
        std::fflush(stderr);
        std::_Exit(3);
    }
    return task.get();
}

}  // namespace coretest
