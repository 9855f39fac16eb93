#pragma once
// Prompts whose own token cannot stand in the text: the token
// "$ASKTOUSER" + prompt text + "$" would not fit its line, or the prompt text
// holds a "$". A short stand-in token takes its place. The prompt pass asks a
// stand-in with its own prompt text, in the stand-in's place in text order,
// and puts in its label followed by the answer: laid into the line after the
// label (LineLayout.h, LayLabelledIntoLineGroups) where the line has a right
// border, plainly where it has none.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "macros/LineLayout.h"

class CStandInPrompts {
public:
    struct StandIn {
        std::string promptText;
        std::string label;  // what goes in before the answer
        bool bordered;      // its line has a right border to keep
    };

    // None at all: every token is asked and laid in as it is written.
    static const CStandInPrompts& None();

    void Add(const std::string& token, StandIn standIn) { m_standIns[token] = std::move(standIn); }
    const StandIn* Find(std::string_view token) const;
    const std::map<std::string, StandIn, std::less<>>& All() const { return m_standIns; }

    // The prompt text asked for the token: its stand-in's, else the one written in it.
    std::string PromptTextOf(std::string_view token, std::string written) const;

    // How far the answer of the token starts after where the token stood: a
    // stand-in's label is text the prompt pass never searches.
    std::size_t LabelLength(std::string_view token) const;

    // The answer put in place of the token, plainly or laid into its lines.
    std::string PlainText(std::string_view token, const std::string& answer) const;
    void LayIntoLineGroups(const std::string& token, const std::string& answer,
                           std::vector<std::vector<std::string>>& groups,
                           const layout::Context& context) const;

private:
    std::map<std::string, StandIn, std::less<>> m_standIns;  // by token
};
