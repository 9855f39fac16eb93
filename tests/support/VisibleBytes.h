#pragma once
// Byte-exact comparisons for the suites. The bytes are made readable by
// fixtures::Visible, which the fuzz targets' messages use too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/VisibleBytes.h"

namespace testsupport {

using fixtures::Visible;

// Byte-exact comparisons whose failure shows both sides with Visible, and for
// texts the first byte and line where they part.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual);
::testing::AssertionResult SameBytes(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual);
// For descriptions already made of Visible texts: shown as they are.
::testing::AssertionResult SameVisible(const std::string& expected, const std::string& actual);

}  // namespace testsupport
