#pragma once
// --editor: what the editor that runs the program is told, as CEditorReply's
// records. An editor asks its user itself, one prompt a run: while a prompt
// is left without an answer it is told that prompt, else the change to make.
#include <string>

#include "cli/CCommentRewriter.h"

struct CliOptions;
class CCliPrompt;
class CSelection;

class CEditorOutput {
public:
    // Tells the first prompt left without an answer; false when there is none.
    static bool AskNext(const CCliPrompt& prompt);
    // Where the added text goes in the document, and the text with the line
    // ends it is to have: in front of the selection (a comment) or in its
    // place (a template).
    static void WriteAdded(const CliOptions& options, const CSelection& selection, const std::string& added);
    // The comment's lines make way for it as it is written again.
    static void WriteRewrite(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection);
    // No change, where the command has nothing to add.
    static void WriteNothing(const CSelection& selection);
};
