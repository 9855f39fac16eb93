#pragma once
// A macro that ends its template line (nothing but the line end follows it)
// has no border to keep, so its value goes in as it is: not padded, not
// wrapped. Such an occurrence is given a placeholder of its own before the
// passes run: a built-in or user macro's placeholder is a macro of its own
// that the macro pass puts in plainly, with the same value, right after the
// macro it stands for; a prompt's is a labelled prompt with no label and no
// border, asked with the prompt's own text.
//
// The occurrence is found in the text as the engine is given it: of the
// macros that end a line the first in the engine's order is taken (the
// built-in macros, then the user macros, then a prompt token).
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "macros/CLabelledPrompts.h"
#include "macros/CPlaceholderTokens.h"
#include "macros/LineLayout.h"

class COpenEnds {
public:
    struct Macro {
        std::string_view name;
        std::string_view value;
    };
    // The macros in the engine's order; the user macros' names; whether
    // prompts are laid into lines (else they go in plainly anyway); the
    // prompts already labelled, which keep their layout.
    COpenEnds(const std::string& text, const std::vector<Macro>& macros,
              const std::vector<std::string>& userNames, bool promptsInLines,
              const CLabelledPrompts& labelled);

    // Whether any occurrence was given a placeholder; only then is the rest to be used.
    // Whether each placeholder came through the macro pass whole and is met
    // by the prompt pass as a prompt token: a value or a name that took the
    // "$" it begins with would leave part of it in the text. Where one did
    // not, the text is to be expanded without placeholders.
    bool CameThrough(const std::string& expanded) const;
    // Whether it gave a prompt one.
    bool RenamedPrompts() const { return !m_promptTexts.empty(); }
    bool Renamed() const { return m_renamed; }
    const std::string& Text() const { return m_text; }
    // The placeholder of each macro (by its index in the engine's order), empty for those without one.
    const std::vector<std::string>& Aliases() const { return m_aliases; }
    // The labelled prompts given, with a placeholder for each prompt that ends a line.
    const CLabelledPrompts& Prompts() const { return m_prompts; }
    // Whether a prompt of this text ends a line: it may stand elsewhere too,
    // and is then to be asked once.
    bool EndsALine(const std::string& promptText) const { return m_promptTexts.count(promptText) != 0; }

private:
    std::string m_text;
    std::vector<std::string> m_aliases;
    CLabelledPrompts m_prompts;
    std::set<std::string> m_promptTexts;
    std::optional<CPlaceholderTokens> m_tokens;  // the placeholders put in
    std::size_t m_promptPlaces = 0;
    bool m_renamed = false;
};
