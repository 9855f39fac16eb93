#pragma once
// A template of the store, and how its comments are written.
#include <string>

#include "macros/PromptMode.h"

enum class CommentKind { FunctionComment, FileComment, ChangeLogComment, ExtraTemplate };

struct CommentTemplate {
    CommentKind kind = CommentKind::FileComment;
    std::string name;  // of an extra template
    std::string text;
    PromptMode mode = PromptMode::InLines;

    // "function comment", "file comment", "change-log comment", "template 'NAME'".
    std::string Describe() const;
};
