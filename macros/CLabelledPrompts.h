#pragma once
// Prompts whose answer goes in after a label, under a placeholder token: the
// function comment's arguments whose own token "$ASKTOUSER" + prompt text +
// "$" would not fit their line, or whose prompt text holds a "$". The prompt
// pass asks such a prompt with its own prompt text, in its placeholder's place
// in text order, and puts in its label followed by the answer: laid into the
// line after the label (LineLayout.h, LayLabelledIntoLineGroups) where the
// line has a right border, plainly where it has none.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "macros/LineLayout.h"

class CLabelledPrompts {
public:
    struct Prompt {
        std::string promptText;
        std::string label;  // what goes in before the answer
        bool bordered;      // its line has a right border to keep
    };

    // None at all: every token is asked and laid in as it is written.
    static const CLabelledPrompts& None();

    void Add(const std::string& placeholder, Prompt prompt) { m_prompts[placeholder] = std::move(prompt); }
    const Prompt* Find(std::string_view token) const;
    const std::map<std::string, Prompt, std::less<>>& All() const { return m_prompts; }

    // The prompt text asked for the token: its labelled prompt's, else the one written in it.
    std::string PromptTextOf(std::string_view token, std::string written) const;

    // How far the answer of the token starts after where the token stood: a
    // label is text the prompt pass never searches.
    std::size_t LabelLength(std::string_view token) const;

    // The answer put in place of the token, plainly or laid into its lines.
    std::string PlainText(std::string_view token, const std::string& answer) const;
    void LayIntoLineGroups(const std::string& token, const std::string& answer,
                           std::vector<std::vector<std::string>>& groups,
                           const layout::Context& context) const;

private:
    std::map<std::string, Prompt, std::less<>> m_prompts;  // by placeholder
};
