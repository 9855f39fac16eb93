#pragma once
// How a prompt is written in a template and how it is shown to the user: the
// token "$ASKTOUSER" + prompt text + "$", and the label, the prompt text
// followed by " :". The engine makes the labels; whoever answers a prompt by
// its text (the command line's answers, the IDE stand-in) reads them back here.
#include <string>
#include <string_view>
#include <vector>

namespace prompts {

inline constexpr char kAskToUser[] = "$ASKTOUSER";
inline constexpr int kAskToUserLength = sizeof kAskToUser - 1;

// "$ASKTOUSER" + the prompt text + "$".
std::string TokenFor(const std::string& promptText);

// The label that asks for the prompt text: the text, a space and a colon.
std::string LabelFor(const std::string& promptText);

// The prompt text that a label asks for: the label without its " :". A text
// that does not end with " :" is taken as it is.
std::string PromptTextOf(const std::string& label);

// The prompt text after every "$ASKTOUSER" of the text that a "$" closes, in
// text order, also where one starts on the closing "$" of the one before: all
// that a prompt pass over the text could ask, and more (views into text).
std::vector<std::string_view> PromptTextsIn(std::string_view text);

}  // namespace prompts
