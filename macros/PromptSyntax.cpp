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

}  // namespace prompts
