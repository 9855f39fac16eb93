/*
 * Builds paths from the TAVELIN_SOURCE_DIR macro and reads whole files; GoldenCaseFile goes
 * through SourceFile, and that through SourcePath.
 */
#include "tests/support/GoldenCases.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

std::string SourcePath(const std::string& relative) {
    std::string path = std::string(TAVELIN_SOURCE_DIR) + "/" + relative;
#ifdef _WIN32
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    // Runs after the slashes are turned: "/src/a" is "\src\a" by now and becomes "Z:\src\a".
    if (!path.empty() && path[0] == '\\') path = "Z:" + path;
#endif
    return path;
}

std::string GoldenCaseFile(const std::string& caseName, const std::string& fileName) {
    return SourceFile("tests/core/cases/" + caseName + "/" + fileName);
}

std::string SourceFile(const std::string& relative) {
    const std::string path = SourcePath(relative);
    // Binary, so CR LF arrives unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
