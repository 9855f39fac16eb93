#pragma once
// The documented examples, byte for byte, for every suite that reads them: the
// template and macro files (CR LF). The comment boxes are golden cases
// (GoldenCases.h).
namespace testsupport {

extern const char kTemplateFileExample[];
extern const char kMacroFileExample[];

}  // namespace testsupport
