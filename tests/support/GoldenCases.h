#pragma once
// The golden cases under tests/core/cases/: the one copy of each expected
// comment box, for every suite that writes one.
#include <string>

namespace testsupport {

// A path in the source tree, from its top, as this process must spell it
// (under Wine the Unix path /x/y is Z:\x\y).
std::string SourcePath(const std::string& relative);

// The bytes of a file of the source tree, such as "defaults/CommTemp.txt".
std::string SourceFile(const std::string& relative);

// The bytes of one file of a golden case, such as ("function_box", "expected.txt").
std::string GoldenCaseFile(const std::string& caseName, const std::string& fileName);

}  // namespace testsupport
