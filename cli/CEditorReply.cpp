/*
 * Builds each reply as one string that opens with the format line; Record ends each escaped value
 * with a line feed.
 */
#include "cli/CEditorReply.h"

#include "cli/TerminalText.h"
#include "macros/PromptSyntax.h"

const char* const CEditorReply::kFormat = "tavelin-editor 1";

namespace {

std::string Record(const std::string& name, const std::string& value) {
    return name + " " + terminaltext::Escaped(value) + "\n";
}

}  // namespace

std::string CEditorReply::Prompt(const std::string& promptText) {
    return std::string(kFormat) + "\n" + Record("prompt", promptText) +
           Record("label", prompts::LabelFor(promptText));
}

// Change(3, 2, text) writes "replace 3 2"; the numbers go out unescaped, as digits cannot break a
// record.
std::string CEditorReply::Change(int first, int count, const std::string& text) {
    return std::string(kFormat) + "\n" + "replace " + std::to_string(first) + " " + std::to_string(count) +
           "\n" + Record("text", text);
}
