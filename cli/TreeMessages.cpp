/*
 * Gives the tree commands their own small set of message helpers: Tell escapes control bytes
 * before writing, while Counted and Quoted return plain text to be put into such a message.
 */
#include "cli/TreeMessages.h"

#include "cli/CCliPlatform.h"
#include "cli/TerminalText.h"

namespace treemessages {

void Tell(const std::string& message) {
    CCliPlatform::WriteStandardError("tavelin: " + terminaltext::Shown(message) + "\n");
}

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Quoted(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "'" : ", '") + text + "'";
    return joined;
}

}  // namespace treemessages
