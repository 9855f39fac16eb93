#pragma once
// Bytes made readable for failure messages, so that line ends, tabs and other
// control bytes show instead of moving the output around.
#include <string>

namespace testsupport {

// \r, \n, \t and backslash as those escapes; other control bytes as \xNN.
std::string Visible(const std::string& bytes);

}  // namespace testsupport
