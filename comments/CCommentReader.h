#pragma once
// Reads the comments made from one template in one text, at any start: the
// work that does not depend on the start (the probe bytes, where the
// template's lines without macros stand) is done once for all of them, and
// only once a start is met that the template's outline does not rule out.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comments/RecognisedComment.h"
#include "macros/LineLayout.h"
#include "macros/PromptMode.h"
#include "templates/CTemplateText.h"

namespace recognition {
class CCheckEngine;
class CCommentSearch;
class CProbes;
class CTemplateOutline;
struct ReadingEnd;
}  // namespace recognition

// What the recogniser knows of today: the user macros' names, today's values
// to try first, and how the comment was laid.
struct RecognitionSettings {
    std::vector<std::string> macroNames;
    std::map<std::string, std::string> hints;  // by recognition::HintKey
    // The arguments of the declaration that a function comment describes
    // today, as the argument lines show them; empty where none is told.
    std::vector<std::string> arguments;
    layout::Measure measure = layout::Measure::Bytes;
};

class CCommentReader {
public:
    // The template and the text must outlive the reader.
    CCommentReader(const std::string& templateText, const std::string& text, PromptMode mode,
                   const RecognitionSettings& settings);
    ~CCommentReader();
    CCommentReader(const CCommentReader&) = delete;
    CCommentReader& operator=(const CCommentReader&) = delete;

    // The longest reading that starts at start: the comment is never taken
    // shorter than it is.
    bool Longest(std::size_t start, RecognisedComment& comment);
    // A reading that starts at start and ends at end.
    bool EndingAt(std::size_t start, std::size_t end, RecognisedComment& comment);

private:
    recognition::CCommentSearch& Search();
    recognition::CCommentSearch& PaddedSearch();
    bool Read(std::size_t start, const recognition::ReadingEnd& end, RecognisedComment& comment);

    const std::string& m_text;
    const PromptMode m_mode;
    const RecognitionSettings m_settings;
    const CTemplateText m_template;  // without its settings lines
    const std::string m_nothing;
    const std::string& m_templateText;
    std::unique_ptr<recognition::CTemplateOutline> m_outline;
    std::unique_ptr<recognition::CCheckEngine> m_engine;
    std::unique_ptr<recognition::CProbes> m_probes;
    std::unique_ptr<recognition::CCommentSearch> m_search;
    // For a template with a line that ends in a macro: the reading of a
    // comment written when such a value was laid as on any other line.
    bool m_mayEndOpen = false;
    std::unique_ptr<recognition::CCheckEngine> m_paddedEngine;
    std::unique_ptr<recognition::CProbes> m_paddedProbes;
    std::unique_ptr<recognition::CCommentSearch> m_paddedSearch;
};
