#include "comments/CommentTemplate.h"

std::string CommentTemplate::Describe() const {
    switch (kind) {
        case CommentKind::FunctionComment: return "function comment";
        case CommentKind::FileComment: return "file comment";
        case CommentKind::ChangeLogComment: return "change-log comment";
        case CommentKind::ExtraTemplate: break;
    }
    return "template '" + name + "'";
}
