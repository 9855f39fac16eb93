#pragma once
#include "cli/CCommentCommand.h"

// tavelin file: the file comment in front of the selection; where a file
// comment made from the template stands there, it is updated instead (not
// with --add-always).
class CFileCommand : public CCommentCommand {
public:
    using CCommentCommand::CCommentCommand;

private:
    bool TakeTemplate(std::string& text) override;
    std::unique_ptr<CCommentRewriter> MakeRewriter(const std::string& templateText) override;
};
