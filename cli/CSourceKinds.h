#pragma once
// Which files are C and C++ sources and headers, by their extension (without
// regard to case, as Windows names them), and those of other languages a
// walk is given: the files a walk takes.
#include <string>
#include <vector>

class CSourceKinds {
public:
    // The sources and headers of C and C++.
    CSourceKinds();
    // Files with one of these extensions (with or without their dot) instead.
    explicit CSourceKinds(const std::vector<std::string>& extensions);

    // Also files with these extensions or names (Makefile), in any case.
    void Add(const std::vector<std::string>& extensions, const std::vector<std::string>& fileNames);

    bool Takes(const std::string& fileName) const;
    // A header (h, hh, hpp, hxx, h++, inl, ipp, tcc, tpp), whatever the walk takes.
    static bool IsHeader(const std::string& fileName);

    // The extensions taken by default, for --help and the hooks.
    static const std::vector<std::string>& DefaultExtensions();

private:
    std::vector<std::string> m_extensions;  // lower case, without the dot
    std::vector<std::string> m_fileNames;   // lower case
};
