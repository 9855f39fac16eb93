/*
 * Builds the wording that the commands share for standard error. The functions only return text,
 * except Tell, which writes it; Line is the step that escapes control bytes, so text that bypasses
 * it goes out raw.
 */
#include "cli/Messages.h"

#include "cli/CCliPlatform.h"
#include "cli/TerminalText.h"

namespace messages {

std::string Line(const std::string& message) { return "tavelin: " + terminaltext::Shown(message) + "\n"; }

void Tell(const std::string& message) { CCliPlatform::WriteStandardError(Line(message)); }

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Quoted(const std::vector<std::string>& texts) {
    std::string joined;
    // The separator is chosen by whether anything was joined before, so an empty list gives an
    // empty string.
    for (const std::string& text : texts) joined += (joined.empty() ? "'" : ", '") + text + "'";
    return joined;
}

std::string SomeQuoted(const std::vector<std::string>& texts) {
    const std::size_t kTold = 10;
    // Twelve texts give the first ten quoted and " and 2 more"; exactly ten are told in full.
    if (texts.size() <= kTold) return Quoted(texts);
    return Quoted(std::vector<std::string>(texts.begin(), texts.begin() + kTold)) + " and " +
           std::to_string(texts.size() - kTold) + " more";
}

std::string LeftUnanswered(const std::vector<std::string>& prompts) {
    return "--no-input leaves the prompt" + std::string(prompts.size() == 1 ? " " : "s ") +
           SomeQuoted(prompts) + " without an answer";
}

std::string NoAnswerTo(const std::vector<std::string>& prompts) {
    return std::string("no answer to the prompt") + (prompts.size() == 1 ? " " : "s ") + SomeQuoted(prompts) +
           "; give it with --answer or --answers";
}

std::string NamingDocument(const std::string& message, const std::string& path) {
    // The path counts as named only within its quotes, so a longer path that contains it does not
    // match.
    if (message.find("'" + path + "'") != std::string::npos) return message;
    return "'" + path + "': " + message;
}

}  // namespace messages
