#include "macros/ArgumentList.h"

#include "macros/LineLayout.h"
#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

namespace arglist {

namespace {

const char kArgumentSeparator[] = "  : ";
const char kArgumentPromptSuffix[] = "_ARGUMENT";

}  // namespace

std::string ArgumentEntry(const std::string& argument) {
    return argument + kArgumentSeparator + prompts::TokenFor(argument + kArgumentPromptSuffix);
}

// Negative room (no line feed after the tag) fits no entry.
std::string ArgumentListText(const std::vector<std::string>& arguments, std::ptrdiff_t room,
                             std::vector<std::string>* leftOut) {
    std::string list;
    for (const std::string& argument : arguments) {
        std::string entry = ArgumentEntry(argument);
        if (static_cast<std::ptrdiff_t>(entry.size()) + layout::kRightMargin > room) {
            if (leftOut) leftOut->push_back(argument);
            continue;
        }
        entry.resize(static_cast<std::size_t>(room - layout::kRightMargin), ' ');
        list += entry;
        list += '\n';
    }
    return list;
}

}  // namespace arglist
