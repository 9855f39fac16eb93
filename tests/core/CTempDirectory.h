#pragma once
#include <string>

// A fresh, empty directory under the system's temporary directory, removed
// with everything in it when the object goes.
class CTempDirectory {
public:
    CTempDirectory();
    ~CTempDirectory();
    CTempDirectory(const CTempDirectory&) = delete;
    CTempDirectory& operator=(const CTempDirectory&) = delete;

    // The absolute path, without a trailing separator.
    const std::string& Path() const { return m_path; }
    // Path() + separator + name.
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};
