#pragma once
// Bytes made readable for failure messages, so that line ends, tabs and other
// control bytes show instead of moving the output around, and byte-exact
// comparisons that show them so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// \r, \n, \t and backslash as those escapes; other control bytes as \xNN.
std::string Visible(const std::string& bytes);
// ["a", "b"]: each entry Visible, in quotes.
std::string Visible(const std::vector<std::string>& list);

// Byte-exact comparisons whose failure shows both sides with Visible, and for
// texts the first byte and line where they part.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual);
::testing::AssertionResult SameBytes(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual);
// For descriptions already made of Visible texts: shown as they are.
::testing::AssertionResult SameVisible(const std::string& expected, const std::string& actual);

}  // namespace testsupport
