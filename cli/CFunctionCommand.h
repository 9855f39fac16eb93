#pragma once
#include "cli/CCommentCommand.h"

// tavelin function: the function comment in front of the selected
// declaration, with one line per argument.
class CFunctionCommand : public CCommentCommand {
public:
    using CCommentCommand::CCommentCommand;

private:
    bool TakeTemplate(std::string& text) override;
    void BeforeExpanding(const std::string& templateText, const std::string& selection) override;
    std::string ExpandText(const std::string& templateText, const std::string& selection) override;
};
