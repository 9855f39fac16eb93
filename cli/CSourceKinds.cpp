/*
 * Decides by name alone whether a file is taken; no file is opened. Extensions and whole names are
 * stored in lower case, and a file name is lowered before it is compared, so both sides must go
 * through Lower to match. The header test uses its own fixed list and ignores what the object was
 * given.
 */
#include "cli/CSourceKinds.h"

#include <algorithm>

namespace {

const std::vector<std::string> kHeaders = {"h", "hh", "hpp", "hxx", "h++", "inl", "ipp", "tcc", "tpp"};

std::string Lower(std::string text) {
    for (char& c : text) {
        // Changes only A to Z, so other bytes of a name stay as they are, whatever the locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The extension of a file name, lower case, without the dot; empty for none
// (a name that begins with its only dot, such as .clang-format, has none).
std::string ExtensionOf(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::string();
    // Only the last dot counts: \"a.tar.GZ\" gives \"gz\", and \"name.\" gives an empty extension.
    return Lower(fileName.substr(dot + 1));
}

bool HasOneOf(const std::vector<std::string>& extensions, const std::string& fileName) {
    const std::string extension = ExtensionOf(fileName);
    return !extension.empty() &&
           std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

}  // namespace

const std::vector<std::string>& CSourceKinds::DefaultExtensions() {
    static const std::vector<std::string> extensions = {"c",   "cc",  "cpp", "cxx", "c++", "cp",  "h",  "hh",
                                                        "hpp", "hxx", "h++", "inl", "ipp", "tcc", "tpp"};
    return extensions;
}

CSourceKinds::CSourceKinds() : m_extensions(DefaultExtensions()) {}

CSourceKinds::CSourceKinds(const std::vector<std::string>& extensions) {
    for (const std::string& extension : extensions) {
        // One leading dot is dropped, so \".H\" and \"H\" both become \"h\"; an empty entry or a
        // lone dot is left out.
        const std::string bare = extension.compare(0, 1, ".") == 0 ? extension.substr(1) : extension;
        if (!bare.empty()) m_extensions.push_back(Lower(bare));
    }
}

void CSourceKinds::Add(const std::vector<std::string>& extensions,
                       const std::vector<std::string>& fileNames) {
    // Unlike the constructor, this strips no dot, so extensions must come without one to match.
    for (const std::string& extension : extensions) m_extensions.push_back(Lower(extension));
    for (const std::string& fileName : fileNames) m_fileNames.push_back(Lower(fileName));
}

bool CSourceKinds::Takes(const std::string& fileName) const {
    return HasOneOf(m_extensions, fileName) ||
           std::find(m_fileNames.begin(), m_fileNames.end(), Lower(fileName)) != m_fileNames.end();
}

bool CSourceKinds::IsHeader(const std::string& fileName) { return HasOneOf(kHeaders, fileName); }
