#pragma once
#include "cli/CCommentCommand.h"

// tavelin template NAME: the extra template of that name in place of the
// selection, its prompts replaced plainly, as the add-in's template menu does.
class CTemplateCommand : public CCommentCommand {
public:
    using CCommentCommand::CCommentCommand;

private:
    bool TakeTemplate(std::string& text) override;
    std::string ExpandText(const std::string& templateText, const std::string& selection) override;
};
