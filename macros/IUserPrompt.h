#pragma once
#include <string>

// Asks the user for the value of one "$ASKTOUSER...$" prompt.
class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    // Shows the label and returns what the user entered; the empty text when
    // the user cancelled or closed the prompt. Returns only once answered.
    virtual std::string AskUser(const std::string& label) = 0;
};
