/*
 * Gives each command line test a temporary folder and runs the program as a child process whose
 * configuration and data folders are pointed into it. SetUp creates the folder and gathers the
 * environment changes that Run hands on, so it must come before the other helpers. File names are
 * taken relative to that folder.
 */
#include "CCliTestBase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string CCliTestBase::Program() {
    std::string path = TAVELIN_EXE;
#ifdef _WIN32
    // The build names it by its Unix path; under Wine that is drive Z:.
    if (!path.empty() && path[0] == '/') {
        // For example, /build/tavelin becomes \build\tavelin and then Z:\build\tavelin.
        std::replace(path.begin(), path.end(), '/', '\\');
        path = "Z:" + path;
    }
#endif
    return path;
}

void CCliTestBase::SetUp() {
    m_temp = std::make_unique<CTempDirectory>();
    m_folder = m_temp->Path();

    // nullopt removes the variable, so a value set on the machine does not reach the program.
    m_environment["TAVELIN_DIR"] = std::nullopt;
#ifdef _WIN32
    m_environment["APPDATA"] = PathOf("appdata");
#else
    m_environment["XDG_CONFIG_HOME"] = PathOf("xdg");
    m_environment["HOME"] = PathOf("home");
    // The installation's folders of the machine are not looked in either.
    m_environment["XDG_DATA_HOME"] = PathOf("data-home");
    m_environment["XDG_DATA_DIRS"] = PathOf("data-dirs");
#endif
}

void CCliTestBase::TearDown() { m_temp.reset(); }

// Must agree with SetUp: the result lies under the folder that APPDATA or XDG_CONFIG_HOME is set
// to there.
std::string CCliTestBase::ConfigFolder() const {
#ifdef _WIN32
    return PathOf("appdata/Tavelin");
#else
    return PathOf("xdg/tavelin");
#endif
}

// An empty name means the folder itself. An absolute name would replace m_folder in the join, so
// names must be relative.
std::string CCliTestBase::PathOf(const std::string& name) const {
    if (name.empty()) return m_folder;
    return (fs::path(m_folder) / fs::path(name).make_preferred()).string();
}

std::string CCliTestBase::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(file.good()) << "cannot write " << path;
    return path;
}

// A file that cannot be opened also reads as an empty string.
std::string CCliTestBase::Read(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> CCliTestBase::FolderEntries(const std::string& name) const {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(PathOf(name))) {
        entries.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order; sorting lets a test compare with a fixed list.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string CCliTestBase::ResolvePaths(std::string text) const {
    // In "--in=@{a.txt}" at is 5 and close is 12, so 8 characters give way to PathOf("a.txt").
    for (std::size_t at; (at = text.find("@{")) != std::string::npos;) {
        const std::size_t close = text.find('}', at);
        text.replace(at, close - at + 1, PathOf(text.substr(at + 2, close - at - 2)));
    }
    return text;
}

std::vector<std::string> CCliTestBase::ResolvePaths(const std::vector<std::string>& texts) const {
    std::vector<std::string> resolved;
    for (const std::string& text : texts) resolved.push_back(ResolvePaths(text));
    return resolved;
}

ChildResult CCliTestBase::Run(const std::vector<std::string>& args, const std::string& input) const {
    ChildResult result = CChildProcess::Run(Program(), args, input, m_environment);
    // EXPECT does not stop the test, so the caller still gets what was collected before the
    // timeout.
    EXPECT_FALSE(result.timedOut) << "tavelin did not end in time";
    return result;
}
