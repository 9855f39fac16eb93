/*
 * Chooses between counting display columns and counting bytes when a comment is laid out. A single
 * text that is not valid UTF-8 turns the whole comment to bytes, so that one comment never mixes
 * two measures.
 */
#include "cli/TextMeasure.h"

#include <algorithm>

#include "cli/CAnswerBook.h"
#include "macros/CMacroExpander.h"
#include "text/DisplayWidth.h"

namespace textmeasure {

layout::Measure For(const CMacroExpander& expander, const CAnswerBook& answers,
                    std::initializer_list<const std::string*> texts) {
#ifdef _WIN32
    (void)expander, (void)answers, (void)texts;
    return layout::Measure::Bytes;
#else
    const auto utf8 = [](const std::string& text) { return text::IsValidUtf8(text); };
    // The checks run in order and end at the first failure; the pointers in texts are
    // dereferenced, so none may be null.
    const bool all =
        std::all_of(texts.begin(), texts.end(), [&](const std::string* text) { return utf8(*text); }) &&
        std::all_of(expander.GetMacroNames().begin(), expander.GetMacroNames().end(), utf8) &&
        std::all_of(expander.GetMacroValues().begin(), expander.GetMacroValues().end(), utf8) &&
        answers.IsAllUtf8();
    return all ? layout::Measure::DisplayColumns : layout::Measure::Bytes;
#endif
}

}  // namespace textmeasure
