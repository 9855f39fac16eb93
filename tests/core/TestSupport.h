#pragma once
// Helpers shared by the core tests: byte-exact file access and a deadline for
// code that must end; visible bytes and comparisons come from tests/support.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/VisibleBytes.h"

#ifdef _WIN32
#include "win/Scoped.h"
#endif

namespace coretest {

using testsupport::SameBytes;
using testsupport::SameVisible;
using testsupport::Visible;

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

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

// Runs check for the seeds 1 to count under a deadline of two minutes, on a
// worker thread, and reports the first five failures on the test's own
// thread, each with its seed and what.
void CheckSeeds(std::uint32_t count, const std::string& what,
                const std::function<::testing::AssertionResult(std::uint32_t seed)>& check);

}  // namespace coretest
