/*
 * Gives the core tests byte-exact file access and a way to run one check over many seeds. Reading
 * and writing throw when the stream reports failure, so a test stops there instead of comparing
 * wrong content. CheckSeeds collects its failures on the worker thread of FinishWithin and reports
 * them once that has returned.
 */
#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "fileio/CFileAccess.h"

namespace coretest {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // With the error code, a path that cannot be queried gives false instead of an exception.
    return std::filesystem::exists(path, error);
}

#ifdef _WIN32
win::UniqueFile HoldWithoutSharing(const std::string& path) {
    return win::UniqueFile(
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}
#endif

std::string Join(const std::string& directory, const std::string& name) {
    return CFileAccess::JoinPath(directory, name);
}

void CheckSeeds(std::uint32_t count, const std::string& what,
                const std::function<::testing::AssertionResult(std::uint32_t seed)>& check) {
    // Capturing by reference works because FinishWithin either waits for the worker or ends the
    // process, so check and count outlive the lambda's run.
    const std::vector<std::string> failures = FinishWithin(std::chrono::seconds(120), what.c_str(), [&] {
        std::vector<std::string> found;
        for (std::uint32_t seed = 1; seed <= count && found.size() < 5; ++seed) {
            const ::testing::AssertionResult same = check(seed);
            if (!same) found.push_back("seed " + std::to_string(seed) + ": " + same.message());
        }
        return found;
    });
    for (const std::string& failure : failures) ADD_FAILURE() << what << ", " << failure;
}

}  // namespace coretest
