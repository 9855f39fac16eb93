#pragma once
// The documented examples, byte for byte, for every suite that reads them: the
// template and macro files (CR LF) and the Parser.cpp box.
namespace testsupport {

extern const char kTemplateFileExample[];
extern const char kMacroFileExample[];
// The Parser.cpp comment box: every line 54 characters and a line feed.
extern const char kParserBoxTemplate[];

}  // namespace testsupport
