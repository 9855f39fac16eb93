#pragma once
#include <string>

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class CTempDirectory {
public:
    CTempDirectory();
    ~CTempDirectory();
    CTempDirectory(const CTempDirectory&) = delete;
    CTempDirectory& operator=(const CTempDirectory&) = delete;

    // The absolute path, without a trailing separator, spelt as the text core
    // spells the absolute paths it finds, so that tests can compare them.
    const std::string& Path() const { return m_path; }
    // Path() + separator + name.
    std::string File(const std::string& name) const;
    // Writes the bytes exactly as given to File(name), and returns that path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};
