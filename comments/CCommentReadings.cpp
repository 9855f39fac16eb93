/*
 * Cuts a window of the text around one place, reads the longest comment at the line starts in it
 * and judges how those readings lie against each other. LongestFrom picks the winner among the
 * templates and keeps it, so Above and At may ask for a start again without a new search. Offsets
 * are counted from the window's top until Verdict turns them back into offsets in the text.
 */
#include "comments/CCommentReadings.h"

#include <algorithm>

#include "comments/CCommentRecogniser.h"
#include "macros/ArgumentList.h"

namespace {

// The bytes of a reading's values: the fewer, the more of the comment is its
// template's own text.
std::size_t ValueBytes(const RecognisedComment& comment) {
    std::size_t bytes = 0;
    for (const auto* values : {&comment.values.builtIns, &comment.values.userMacros, &comment.values.answers})
        for (const auto& value : *values) bytes += value.second.size();
    return bytes;
}

}  // namespace

bool FoundComment::NamesOtherArgumentsThan(const std::vector<std::string>& arguments) const {
    // Without the argument tag the template names no arguments, so the answer is false whatever
    // the list. With it, order counts: a, b against b, a gives true.
    if (source.text.find(arglist::kArgumentTag) == std::string::npos) return false;
    if (comment.arguments.size() != arguments.size()) return true;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (comment.arguments[i].argument != arguments[i]) return true;
    return false;
}

CCommentReadings::CCommentReadings(const std::vector<CommentTemplate>& templates,
                                   const CCommentRecogniser& recogniser, const std::string& text,
                                   std::size_t place)
    : m_templates(templates), m_recogniser(recogniser), m_readers(templates.size()) {
    place = std::min(place, text.size());
    std::size_t top = place;
    for (std::size_t lines = 0; top > 0 && lines < kMaxCommentLines; ++lines) {
        // The byte at top - 1 is the feed that ends the line above, so the search begins one
        // before it. In "ab\ncd\n" with top 6, it finds the feed at 2 and top becomes 3. The test
        // for 2 keeps the subtraction from wrapping.
        const std::size_t feed = top >= 2 ? text.rfind('\n', top - 2) : std::string::npos;
        top = feed == std::string::npos ? 0 : feed + 1;
    }
    const std::size_t bottom = std::min(text.size(), place + kMostCommentBytes);
    m_top = top;
    // The readers keep a reference to this copy, so it must not change once ReaderOf has made one.
    m_window = text.substr(top, bottom - top);
    m_place = place - top;
}

CCommentReadings::~CCommentReadings() = default;

CCommentReader& CCommentReadings::ReaderOf(std::size_t i) {
    if (!m_readers[i])
        m_readers[i] = m_recogniser.ReaderFor(m_templates[i].text, m_window, m_templates[i].mode);
    return *m_readers[i];
}

const FoundComment* CCommentReadings::LongestFrom(std::size_t start) {
    const auto known = m_longest.find(start);
    if (known != m_longest.end()) return known->second.get();
    // The entry is made before a template is tried, so a start without a reading is remembered as
    // null. Map elements stay where they are, so this reference and the pointers handed out hold
    // while further starts are added.
    std::unique_ptr<FoundComment>& longest = m_longest[start];
    for (std::size_t i = 0; i < m_templates.size(); ++i) {
        RecognisedComment comment;
        if (!ReaderOf(i).Longest(start, comment)) continue;
        // Of two templates that read as much, the one whose own text takes more
        // of it (a line of nothing but a prompt reads any line), then the one
        // tried first.
        if (longest && (comment.length < longest->comment.length ||
                        (comment.length == longest->comment.length &&
                         ValueBytes(comment) >= ValueBytes(longest->comment))))
            continue;
        // Of two 40-byte readings with 12 and then 9 value bytes, the second replaces the first;
        // with 12 and 12 the first stays.
        longest = std::make_unique<FoundComment>(FoundComment{m_templates[i], start, std::move(comment)});
    }
    return longest.get();
}

std::vector<std::size_t> CCommentReadings::LineStartsIn(std::size_t begin, std::size_t end) const {
    std::vector<std::size_t> starts;
    // begin must itself be a line start; end is excluded, so a line that starts at end is not
    // listed.
    for (std::size_t at = begin; at < end && at < m_window.size();) {
        starts.push_back(at);
        const std::size_t feed = m_window.find('\n', at);
        if (feed == std::string::npos) break;
        at = feed + 1;
    }
    return starts;
}

CommentVerdict CCommentReadings::Verdict(CommentVerdict::Kind kind, const FoundComment* comment,
                                         const FoundComment* rival) const {
    CommentVerdict verdict;
    verdict.kind = kind;
    // Where the text has them.
    const auto place = [&](const FoundComment* in, FoundComment& out) {
        if (!in) return;
        out = *in;
        // Only the copy is moved: the kept reading stays relative to the window, as later
        // comparisons need. A null reading leaves a default FoundComment in the verdict.
        out.start += m_top;
    };
    place(comment, verdict.comment);
    place(rival, verdict.rival);
    return verdict;
}

CommentVerdict CCommentReadings::Above() {
    const std::vector<std::size_t> starts = LineStartsIn(0, m_place);
    const FoundComment* above = nullptr;
    for (std::size_t start : starts) {
        const FoundComment* reading = LongestFrom(start);
        if (!reading) continue;
        // A reading that runs past the place outranks one that ends there, even if that one was
        // met first.
        if (reading->End() > m_place) return Verdict(CommentVerdict::Kind::Inside, nullptr, reading);
        // Starts run from the top down, so the first reading to end here is the longest of those
        // that do.
        if (reading->End() == m_place && !above) above = reading;
    }
    if (!above) return Verdict(CommentVerdict::Kind::None, nullptr, nullptr);
    for (std::size_t start : starts) {
        if (start >= above->start) break;
        const FoundComment* reading = LongestFrom(start);
        // With above at 30 to 50, a reading from 20 to 35 overlaps it, while one from 20 to 30
        // only touches it.
        if (reading && reading->End() > above->start)
            return Verdict(CommentVerdict::Kind::Overlapping, above, reading);
    }
    return Verdict(CommentVerdict::Kind::Found, above, nullptr);
}

CommentVerdict CCommentReadings::At() {
    const FoundComment* at = LongestFrom(m_place);
    for (std::size_t start : LineStartsIn(0, m_place)) {
        const FoundComment* reading = LongestFrom(start);
        // This is checked before at is known to exist, so Inside is the verdict even where nothing
        // can be read at the place itself.
        if (reading && reading->End() > m_place) return Verdict(CommentVerdict::Kind::Inside, at, reading);
    }
    if (!at) return Verdict(CommentVerdict::Kind::None, nullptr, nullptr);
    const std::vector<std::size_t> inner = LineStartsIn(m_place, at->End());
    for (std::size_t start : inner) {
        if (start == m_place) continue;
        const FoundComment* reading = LongestFrom(start);
        // With at covering 10 to 50, a reading from 30 to 60 overlaps it; one from 30 to 50 lies
        // within it and is passed over.
        if (reading && reading->End() > at->End())
            return Verdict(CommentVerdict::Kind::Overlapping, at, reading);
    }
    return Verdict(CommentVerdict::Kind::Found, at, nullptr);
}
