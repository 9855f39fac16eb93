/*
 * Replies to an editor on standard output, either with the next prompt to ask or with a change: a
 * first line, the number of lines replaced and their new text. When AskNext returns true, it has
 * already written its reply.
 */
#include "cli/CEditorOutput.h"

#include "cli/CCliPlatform.h"
#include "cli/CCliPrompt.h"
#include "cli/CCommandLine.h"
#include "cli/CDocumentOutput.h"
#include "cli/CEditorReply.h"
#include "cli/CSelection.h"
#include "text/TextOps.h"

bool CEditorOutput::AskNext(const CCliPrompt& prompt) {
    if (prompt.GetUnanswered().empty()) return false;
    CCliPlatform::WriteStandardOutput(CEditorReply::Prompt(prompt.GetUnanswered().front()));
    return true;
}

void CEditorOutput::WriteAdded(const CliOptions& options, const CSelection& selection,
                               const std::string& added) {
    const std::string lineEnd = CDocumentOutput::LineEndFor(options, selection);
    const std::string text = CDocumentOutput::LineEndBefore(selection, lineEnd, added) +
                             (lineEnd.empty() ? added : text::ConvertLineEnds(added, lineEnd));
    const int replaced = options.IsCommentCommand() ? 0 : selection.last - selection.first + 1;
    CCliPlatform::WriteStandardOutput(CEditorReply::Change(selection.first, replaced, text));
}

void CEditorOutput::WriteRewrite(const CCommentRewriter::Rewrite& rewrite, const CSelection& selection) {
    // A comment that ends inside a line takes that line's rest along.
    const std::string& text = selection.Surroundings();
    // With a comment ending at offset 20 and the line feed at 24, end moves to 25 and bytes 20 to
    // 24 follow the new text.
    std::size_t end = rewrite.end;
    while (end < text.size() && end > rewrite.begin && text[end - 1] != '\n') ++end;
    const int first = static_cast<int>(text::LineNumberAt(text, rewrite.begin));
    // Counted at the last byte taken, so that a line feed there does not bring in the next line.
    const int count =
        end > rewrite.begin ? static_cast<int>(text::LineNumberAt(text, end - 1)) - first + 1 : 0;
    CCliPlatform::WriteStandardOutput(
        CEditorReply::Change(first, count, rewrite.written + text.substr(rewrite.end, end - rewrite.end)));
}

void CEditorOutput::WriteNothing(const CSelection& selection) {
    CCliPlatform::WriteStandardOutput(CEditorReply::Change(selection.first, 0, std::string()));
}
