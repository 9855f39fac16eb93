#pragma once
// The documented example template and macro files, byte for byte (CR LF), for
// every suite that reads them: the stores, the command line.
namespace testsupport {

extern const char kTemplateFileExample[];
extern const char kMacroFileExample[];

}  // namespace testsupport
