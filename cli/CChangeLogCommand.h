#pragma once
#include "cli/CCommentCommand.h"

// tavelin changelog: the change-log comment in front of the selection.
class CChangeLogCommand : public CCommentCommand {
public:
    using CCommentCommand::CCommentCommand;

private:
    bool TakeTemplate(std::string& text) override;
};
