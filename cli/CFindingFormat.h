#pragma once
// The lines check writes for its findings: the GNU form that editors and CI
// logs read, FILE:LINE: message, or one JSON object a line.
#include <string>

#include "check/Finding.h"

class CFindingFormat {
public:
    // "FILE:LINE: message\n", its control bytes shown as escapes so that the
    // line stays one line and commands no terminal.
    static std::string Gnu(const std::string& path, const Finding& finding);
    // {"file": ..., "line": ..., "end_line": ..., "kind": ..., "template": ...,
    // "function": ..., "differs": [...], "message": ...} and a line feed.
    static std::string Json(const std::string& path, const Finding& finding);

    // The text as a JSON string: UTF-8 as it is, a byte that is no part of a
    // UTF-8 character as the lone surrogate \udcXX (as Python's
    // surrogateescape reads it back), control characters escaped.
    static std::string JsonString(const std::string& text);
};
