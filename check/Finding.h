#pragma once
// What a check finds in a text: a comment that an update would write
// differently because of the code or the file, or a function without a
// function comment.
#include <optional>
#include <string>
#include <vector>

// One thing a comment says otherwise than the code, the file or today.
struct Difference {
    // "argument", "order", "file name", "path", "date", "project" or "macro".
    std::string what;
    std::string name;                    // of the argument or the user macro; empty otherwise
    std::optional<std::string> comment;  // as the comment has it; none where it has nothing
    std::optional<std::string> now;      // as it is now; none where nothing is
};

struct Finding {
    // "function", "file", "changelog" or "template" for a stale comment;
    // "missing" for a function without a function comment.
    std::string kind;
    std::string templateName;  // of an extra template
    std::string function;      // the function's name, where there is one
    // Lines from 1: the comment's (for "missing", the declaration's).
    int line = 0;
    int endLine = 0;
    std::vector<Difference> differences;
    // What differs, in words: "function comment of 'Parse': 'nLength' is gone".
    std::string message;
};
