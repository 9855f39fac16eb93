#include "TestSupport.h"

#include "tests/support/VisibleBytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "fileio/CFileAccess.h"

namespace coretest {

std::string Visible(const std::string& bytes) { return "\"" + testsupport::Visible(bytes) + "\""; }

std::string Visible(const std::vector<std::string>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0) out += ", ";
        out += Visible(list[i]);
    }
    out += "]";
    return out;
}

namespace {

// The line of s that holds byte at (or the end), line feed included.
std::string LineAround(const std::string& s, std::size_t at) {
    const std::size_t begin = at == 0 ? 0 : s.rfind('\n', at - 1);
    const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    const std::size_t end = s.find('\n', from);
    return s.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
}

}  // namespace

::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    return ::testing::AssertionFailure()
           << "the bytes differ from byte " << at
           << " on\n  expected line: " << Visible(LineAround(expected, at))
           << "\n  actual line:   " << Visible(LineAround(actual, at))
           << "\n  expected: " << Visible(expected) << "\n  actual:   " << Visible(actual);
}

::testing::AssertionResult SameBytes(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the lists differ\n  expected: " << Visible(expected) << "\n  actual:   " << Visible(actual);
}

::testing::AssertionResult SameVisible(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n  expected:\n" << expected << "\n  actual:\n" << actual;
}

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
    return std::filesystem::exists(path, error);
}

std::string SourcePath(const std::string& relative) {
    std::string path = std::string(TAVELIN_CORE_TEST_DIR) + "/" + relative;
#ifdef _WIN32
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    if (!path.empty() && path[0] == '\\') path = "Z:" + path;
#endif
    return path;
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

}  // namespace coretest
