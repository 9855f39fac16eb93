#include "check/CTextComments.h"

#include <algorithm>

#include "text/DisplayWidth.h"

// The longest reading at each start of one text laid by one measure, each
// template's reader made when first asked.
class CTextComments::CTextReadings {
public:
    CTextReadings(const std::vector<CommentTemplate>& templates, CCommentRecogniser& recogniser,
                  const std::string& text, layout::Measure measure)
        : m_templates(templates),
          m_recogniser(recogniser),
          m_text(text),
          m_measure(measure),
          m_readers(templates.size()) {}

    const FoundComment* LongestAt(const CCommentStarts::Start& start) {
        const auto known = m_longest.find(start.offset);
        if (known != m_longest.end()) return known->second.get();
        std::unique_ptr<FoundComment>& longest = m_longest[start.offset];
        for (const std::size_t t : start.templates) {
            RecognisedComment comment;
            if (!ReaderOf(t).Longest(start.offset, comment) || comment.length == 0) continue;
            // Of two templates that read as much, the one tried first.
            if (longest && comment.length <= longest->comment.length) continue;
            longest = std::make_unique<FoundComment>(
                FoundComment{m_templates[t], start.offset, std::move(comment)});
        }
        return longest.get();
    }

private:
    CCommentReader& ReaderOf(std::size_t t) {
        if (!m_readers[t]) {
            m_recogniser.SetMeasure(m_measure);
            m_readers[t] = m_recogniser.ReaderFor(m_templates[t].text, m_text, m_templates[t].mode);
        }
        return *m_readers[t];
    }

    const std::vector<CommentTemplate>& m_templates;
    CCommentRecogniser& m_recogniser;
    const std::string& m_text;
    const layout::Measure m_measure;
    std::vector<std::unique_ptr<CCommentReader>> m_readers;
    std::map<std::size_t, std::unique_ptr<FoundComment>> m_longest;
};

CTextComments::CTextComments(const std::vector<CommentTemplate>& templates, CCommentRecogniser& recogniser)
    : m_templates(templates), m_recogniser(recogniser), m_starts(templates) {}

std::vector<TextComment> CTextComments::Find(const std::string& text,
                                             const std::vector<layout::Measure>& measures) const {
    std::vector<TextComment> comments;
    const std::vector<CCommentStarts::Start> starts = m_starts.Find(text);
    if (starts.empty()) return comments;
    // Laid by bytes or by columns, an ASCII text reads the same.
    std::size_t measureCount = measures.size() > 1 && text::IsAscii(text) ? 1 : measures.size();
    std::vector<std::unique_ptr<CTextReadings>> readings;
    for (std::size_t m = 0; m < measureCount; ++m)
        readings.push_back(std::make_unique<CTextReadings>(m_templates, m_recogniser, text, measures[m]));

    std::size_t passed = 0;  // the end of the last comment, or of two overlapping readings
    for (std::size_t s = 0; s < starts.size(); ++s) {
        if (starts[s].offset < passed) continue;
        for (std::size_t m = 0; m < measureCount; ++m) {
            const FoundComment* reading = readings[m]->LongestAt(starts[s]);
            if (!reading) continue;
            passed = reading->End();
            // A reading from inside that goes on past it: two comments overlap, and neither is one.
            bool overlapping = false;
            for (std::size_t inner = s + 1; inner < starts.size() && starts[inner].offset < reading->End();
                 ++inner) {
                const FoundComment* rival = readings[m]->LongestAt(starts[inner]);
                if (!rival || rival->End() <= reading->End()) continue;
                overlapping = true;
                passed = std::max(passed, rival->End());
            }
            if (!overlapping) comments.push_back(TextComment{*reading, measures[m]});
            break;
        }
    }
    return comments;
}
