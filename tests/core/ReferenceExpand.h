#pragma once
// The expansion rules written out plainly, one macro at a time over the whole
// text, as the tests' yardstick for the engine's single scans: the same bytes
// and the same questions in the same order. Slow on purpose, and sharing no
// code with the engine.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "macros/PromptMode.h"

namespace reference {

using NamedValues = std::vector<std::pair<std::string, std::string>>;
using Ask = std::function<std::string(const std::string& label)>;

// The built-in macros (padded below 30 characters), then the user macros
// (plain below 30), each in list order over the whole text; 30 characters or
// more go through the line pass, again while it wraps, at most 11 runs, once
// for a value that holds its own name. A run looks at the continuation lines
// it puts in as well, down to the tenth generation, but not for a value that
// holds its own name.
std::string ExpandMacros(std::string text, const NamedValues& builtIns, const NamedValues& userMacros);

// The prompt loop: the first "$ASKTOUSER", its token up to the next "$", one
// question per distinct token, the answer put in over the whole text (laid
// into lines in prompt mode 1), the search again from the token's first
// occurrence. An answered token met again stays; in mode 1 a prompt text with
// a line feed is passed over.
std::string ExpandPrompts(std::string text, PromptMode mode, const Ask& ask);

// The pieces, for tests of their own.
std::string ReplacePadded(const std::string& text, const std::string& name, const std::string& value);
// A last line without a line end that wraps gets the text's first line end
// (CR LF when it has none) below it and between its continuation lines.
std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value);
std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                         const std::string& lineEnd);

}  // namespace reference
