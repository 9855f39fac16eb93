/*
 * Splits output at its NUL bytes, skipping empty pieces: "a", NUL, "b c", NUL gives two names, and
 * a last name without its NUL still counts.
 */
#include "cli/CGitFiles.h"

std::vector<std::string> CGitFiles::NamesOf(const std::string& output) {
    std::vector<std::string> names;
    for (std::size_t begin = 0; begin < output.size();) {
        std::size_t end = output.find('\0', begin);
        if (end == std::string::npos) end = output.size();
        if (end > begin) names.push_back(output.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}
