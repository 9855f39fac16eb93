#pragma once
// Whether a template's "$" signs all belong to tokens that the expansion
// replaces as they stand, so that nothing it puts in can form a token anew.
#include <string>
#include <vector>

#include "macros/PromptMode.h"

namespace fuzztokens {

// True when every "$" of the text belongs to a built-in macro, one of the
// given names or a whole prompt token (with a prompt text of one line), no
// token's closing "$" begins another, none of those names begins anywhere
// else, and, laid into lines, no line holds a
// "$" in the three characters or the right margin that continuation lines
// copy. Then, with host texts, macro values and answers without "$", no token
// can be formed anew by what is put in.
bool PromptsStandAlone(const std::string& text, PromptMode promptMode,
                       const std::vector<std::string>& otherNames = {});

}  // namespace fuzztokens
