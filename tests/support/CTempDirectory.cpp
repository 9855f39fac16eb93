/*
 * Makes a uniquely named folder, keeps the path that CFileAccess reports for it, and deletes it in
 * the destructor. File and Write build on that stored path.
 */
#include "tests/support/CTempDirectory.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fileio/CFileAccess.h"

namespace fs = std::filesystem;

CTempDirectory::CTempDirectory() {
    // Shared by all objects of the process, so two folders made at the same clock reading still
    // differ.
    static std::atomic<unsigned> counter{0};
    const fs::path base = fs::temp_directory_path();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            base / ("tavelin-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::error_code error;
        // True only for a newly made folder; a name already taken moves on to the next counter
        // value.
        if (fs::create_directory(candidate, error)) {
            if (!CFileAccess::QueryStatus(candidate.string(), m_path)) break;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

CTempDirectory::~CTempDirectory() {
    // A test may have taken away the folder's permissions.
    std::error_code error;
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path, error);
}

std::string CTempDirectory::File(const std::string& name) const {
    return CFileAccess::JoinPath(m_path, name);
}

std::string CTempDirectory::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    // Binary mode keeps Windows from turning LF into CR LF.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}
