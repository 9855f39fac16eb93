/*
 * Makes a directory named from a clock stamp and a counter shared by all objects of the process,
 * and removes it in the destructor.
 */
#include "CTempDirectory.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "fileio/CFileAccess.h"

namespace fs = std::filesystem;

CTempDirectory::CTempDirectory() {
    static std::atomic<unsigned> counter{0};
    const fs::path base = fs::temp_directory_path();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            base / ("tavelin-core-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::error_code error;
        // A name already taken gives false, not an exception, and the next attempt uses a new
        // counter value.
        if (fs::create_directory(candidate, error)) {
            // Spelt as the core spells absolute paths, so that tests can compare them.
            if (!CFileAccess::QueryStatus(candidate.string(), m_path)) break;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

CTempDirectory::~CTempDirectory() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code error;
    fs::remove_all(m_path, error);
}

std::string CTempDirectory::File(const std::string& name) const {
    return CFileAccess::JoinPath(m_path, name);
}
