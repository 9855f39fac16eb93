#pragma once
// How the command line lays comments: padding and wrapping count display
// columns when the template, the macros, the host texts and the answers given
// are all valid UTF-8 (an answer typed at the prompt counts its other bytes
// as bytes). The Windows build counts bytes, in the ANSI code page, as the
// add-in does.
#include <initializer_list>
#include <string>

#include "macros/LineLayout.h"

class CAnswerBook;
class CMacroExpander;

namespace textmeasure {

layout::Measure For(const CMacroExpander& expander, const CAnswerBook& answers,
                    std::initializer_list<const std::string*> texts);

}  // namespace textmeasure
