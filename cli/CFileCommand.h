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
    // The rewriter holds the template, which the command expands from there.
    std::unique_ptr<CCommentRewriter> MakeRewriter(std::string& templateText) override;
    const std::string& WrittenTemplate(const std::string& taken) const override;

    const std::string* m_held = nullptr;  // the rewriter's template
};
