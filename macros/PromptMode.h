#pragma once

// How the prompt pass puts an answer in place of its "$ASKTOUSER...$" token.
// The values are the prompt modes that the commands pass: 1 for the comment
// commands, 0 for the template menu.
enum class PromptMode {
    Plain = 0,    // the answer replaces the token, nothing added
    InLines = 1,  // the answer is laid into the token's lines: padded and wrapped
};
