#pragma once
#include "cli/CCommentCommand.h"

// tavelin update: the comment made from a template that stands at the
// selection (or right above the lines given, or at the line of --at) written
// again, asking only what is new; with --file, --function, --changelog or
// --template NAME only comments of that kind. Nothing found is an error.
class CUpdateCommand : public CCommentCommand {
public:
    using CCommentCommand::CCommentCommand;

private:
    bool TakeTemplate(std::string& text) override;
    std::unique_ptr<CCommentRewriter> MakeRewriter(std::string& templateText) override;
    void NoCommentStands(const CSelection& selection, const std::string& path) override;

    // What was looked for, and where, for the message when nothing was found.
    std::string LookedFor() const;
    std::string WhereLookedFor(const CSelection& selection, const std::string& path) const;
};
