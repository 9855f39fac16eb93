/*
 * Converts between a prompt text, its template token and its label, and collects the prompt texts
 * found in a template.
 */
#include "macros/PromptSyntax.h"

namespace prompts {

namespace {
const std::string kLabelSuffix = " :";
}

std::string TokenFor(const std::string& promptText) { return kAskToUser + promptText + "$"; }

std::string LabelFor(const std::string& promptText) { return promptText + kLabelSuffix; }

std::string PromptTextOf(const std::string& label) {
    if (label.size() >= kLabelSuffix.size() &&
        label.compare(label.size() - kLabelSuffix.size(), kLabelSuffix.size(), kLabelSuffix) == 0) {
        return label.substr(0, label.size() - kLabelSuffix.size());
    }
    return label;
}

std::vector<std::string_view> PromptTextsIn(std::string_view text) {
    std::vector<std::string_view> found;
    // Searching on from at + 1, not from past the closing "$", lets that "$" open the next token:
    // "$ASKTOUSER A$ASKTOUSER B$" gives " A" and " B".
    for (std::size_t at = text.find(kAskToUser); at != std::string_view::npos;
         at = text.find(kAskToUser, at + 1)) {
        const std::size_t begin = at + kAskToUserLength;
        const std::size_t close = text.find('$', begin);
        // A later token would itself begin with a "$", so stopping here misses none.
        if (close == std::string_view::npos) break;
        found.push_back(text.substr(begin, close - begin));
    }
    return found;
}

}  // namespace prompts
