#include "comments/CChoiceWalk.h"

#include <algorithm>
#include <string_view>

#include "comments/CommentLines.h"
#include "clock/CDateFormat.h"

namespace recognition {

namespace {

// Where a value's end is not told by the text after it, this many ends are tried.
constexpr std::size_t kMaxEndsTried = 16;
// At most this many combinations are proposed for a line, the likelier first:
// where many values run on to each other, their ends multiply.
constexpr std::size_t kMaxCombos = 1024;

}  // namespace

CChoiceWalk::CChoiceWalk(const LineReading& reading, const WalkContext& context)
    : m_reading(reading), m_context(context) {}

std::vector<std::vector<Choice>> CChoiceWalk::Combos(std::size_t endsTaken) {
    m_endsTaken = endsTaken;
    m_combos.clear();
    m_choices.clear();
    if (!m_reading.places.empty()) Walk(0, m_reading.places[0].column);
    return std::move(m_combos);
}

bool CChoiceWalk::AppearsBefore(const std::vector<Place>& places, std::size_t j) {
    for (std::size_t k = 0; k < j; ++k) {
        if (SamePlace(places[k], places[j])) return true;
    }
    return false;
}

bool CChoiceWalk::Wrapping() const {
    return std::any_of(m_choices.begin(), m_choices.end(),
                       [](const Choice& choice) { return choice.kind == Choice::Kind::Range; });
}

bool CChoiceWalk::Hinted(const Place& place) const {
    return m_context.hints.count(HintKey(place.kind, place.key)) != 0;
}

void CChoiceWalk::Walk(std::size_t j, std::size_t s) {
    if (m_combos.size() >= kMaxCombos) return;
    if (j == m_reading.places.size()) {
        m_combos.push_back(m_choices);
        return;
    }
    if (!SkipLabel(m_reading.places[j], s)) return;
    m_current = j;
    const Stretch stretch = StretchAfter(j);
    std::vector<std::size_t> ends = EndsOf(j, s, stretch);
    if (ends.size() > m_endsTaken) ends.resize(m_endsTaken);
    for (std::size_t x : ends) ProposeAt(j, s, x, stretch);
}

// A stand-in's answer comes after its label, whose last blanks an editor may
// have stripped with an empty answer.
bool CChoiceWalk::SkipLabel(const Place& place, std::size_t& s) const {
    if (place.label.empty()) return true;
    const std::string& textLine = m_reading.textLine;
    const std::size_t at = std::min(s, textLine.size());
    const std::string_view shown = std::string_view(textLine).substr(at, place.label.size());
    const std::string_view label = place.label;
    if (shown != label &&
        (shown.size() == label.size() || label.compare(0, shown.size(), shown) != 0 ||
         !std::all_of(label.begin() + static_cast<std::ptrdiff_t>(shown.size()), label.end(), IsBlankOrTab)))
        return false;
    s += place.label.size();
    return true;
}

CChoiceWalk::Stretch CChoiceWalk::StretchAfter(std::size_t j) const {
    const std::vector<Place>& places = m_reading.places;
    const Place& place = places[j];
    Stretch stretch;
    stretch.last = j + 1 == places.size();
    const std::size_t literalBegin = place.column + place.length;
    const std::size_t literalEnd = stretch.last ? m_reading.content.size() : places[j + 1].column;
    stretch.literal = m_reading.content.substr(literalBegin, literalEnd - literalBegin);
    stretch.core = WithoutLeadingSpaces(stretch.literal);
    if (stretch.last) stretch.core = WithoutTrailingBlanks(stretch.core);
    return stretch;
}

std::vector<std::size_t> CChoiceWalk::EndsOf(std::size_t j, std::size_t s, const Stretch& stretch) const {
    if (stretch.last) return EndsOfLast(s, stretch);
    if (!stretch.core.empty()) return EndsBeforeCore(s, stretch);
    return EndsBetweenBlanks(j, s, stretch);
}

std::vector<std::size_t> CChoiceWalk::EndsOfLast(std::size_t s, const Stretch& stretch) const {
    const std::string& textLine = m_reading.textLine;
    const std::string& core = stretch.core;
    std::vector<std::size_t> ends;
    const auto coreEndsAt = [&](std::size_t lineEnd) {
        return lineEnd >= core.size() && lineEnd - core.size() >= std::min(s, textLine.size()) &&
               textLine.compare(lineEnd - core.size(), core.size(), core) == 0;
    };
    if (coreEndsAt(textLine.size())) ends.push_back(textLine.size() - core.size());
    // The line may keep the blanks that the template has after it.
    const std::size_t blanksFrom = WithoutTrailingBlanks(textLine).size();
    if (!core.empty() && blanksFrom < textLine.size() && coreEndsAt(blanksFrom))
        ends.push_back(blanksFrom - core.size());
    // Where those blanks are all the template has after it, the value ends in front of them.
    const std::string& literal = stretch.literal;
    if (core.empty() && !literal.empty() && textLine.size() >= literal.size() &&
        textLine.size() - literal.size() >= std::min(s, textLine.size()) &&
        textLine.compare(textLine.size() - literal.size(), literal.size(), literal) == 0 &&
        std::find(ends.begin(), ends.end(), textLine.size() - literal.size()) == ends.end())
        ends.push_back(textLine.size() - literal.size());
    return ends;
}

std::vector<std::size_t> CChoiceWalk::EndsBeforeCore(std::size_t s, const Stretch& stretch) const {
    const std::string& textLine = m_reading.textLine;
    const std::string& core = stretch.core;
    std::vector<std::size_t> ends;
    for (std::size_t at = textLine.find(core, s); at != std::string::npos && ends.size() < kMaxEndsTried;
         at = textLine.find(core, at + 1))
        ends.push_back(at);
    // Where the text after it repeats in the value, the last places it stands
    // too: a value of many such bytes ends in front of the last of them.
    if (ends.size() == kMaxEndsTried) {
        const std::size_t firstOnes = ends.size();
        for (std::size_t at = textLine.rfind(core);
             at != std::string::npos && at > ends[firstOnes - 1] && ends.size() < 2 * kMaxEndsTried;
             at = at == 0 ? std::string::npos : textLine.rfind(core, at - 1))
            ends.push_back(at);
    }
    // The text line may end in the middle of it, where an editor stripped the blanks.
    const std::string stripped = WithoutTrailingBlanks(core);
    if (stripped.size() < core.size() && textLine.size() >= stripped.size() &&
        textLine.size() - stripped.size() >= std::min(s, textLine.size()) &&
        textLine.compare(textLine.size() - stripped.size(), stripped.size(), stripped) == 0)
        ends.push_back(textLine.size() - stripped.size());
    return ends;
}

// Only blanks between two macros: where the next word begins; last, at once
// (an empty value that the layout pads out). Nothing between them: where the
// next one's text is known to begin, then where a word ends or begins, then
// at every byte of the line. Either way, where a value shorter than its
// macro is padded out to its width.
std::vector<std::size_t> CChoiceWalk::EndsBetweenBlanks(std::size_t j, std::size_t s,
                                                        const Stretch& stretch) const {
    const std::string& textLine = m_reading.textLine;
    std::vector<std::size_t> ends;
    const auto add = [&](std::size_t at) {
        if (at <= textLine.size() && std::find(ends.begin(), ends.end(), at) == ends.end())
            ends.push_back(at);
    };
    if (stretch.literal.empty()) {
        OwnEnds(m_reading.places[j], s, ends);
        EndsBeforeNext(m_reading.places[j + 1], s, ends);
        // A date is its own ten characters.
        if (IsDate(m_reading.places[j])) {
            add(s + m_context.dateLength);
            return ends;
        }
        add(PaddedEnd(j, s, stretch));
        add(ChainEnd(j, s));
        // The likelier ends first: where a word of the line ends or begins.
        for (std::size_t at = s + 1; at < textLine.size(); ++at) {
            if (IsBlankOrTab(textLine[at - 1]) != IsBlankOrTab(textLine[at])) add(at);
        }
        for (std::size_t at = s; at <= textLine.size(); ++at) add(at);
        return ends;
    }
    for (std::size_t at = s; at <= textLine.size() && ends.size() < kMaxEndsTried; ++at) {
        if (at == textLine.size() || (at > s && textLine[at - 1] == ' ' && textLine[at] != ' '))
            ends.push_back(at);
    }
    if (s < textLine.size()) ends.push_back(s);
    add(PaddedEnd(j, s, stretch));
    EndsBeforeNext(m_reading.places[j + 1], s, ends);
    return ends;
}

// Where a value shorter than its macro ends, padded out to the macro's width,
// with the template's blanks after it; past the line's end where it cannot.
std::size_t CChoiceWalk::PaddedEnd(std::size_t j, std::size_t s, const Stretch& stretch) const {
    const std::string& textLine = m_reading.textLine;
    const Place& place = m_reading.places[j];
    const std::size_t width = Width(m_reading.content.substr(place.column, place.length), m_context.measure);
    std::size_t kept = 0;
    std::size_t padded = 0;
    if (s > textLine.size() || !ColumnAt(textLine.substr(s), width, m_context.measure, kept, padded))
        return std::string::npos;
    return s + padded + stretch.literal.size();
}

// Where the places after this one stand right against each other up to
// text of the template, each padded out to its macro's width: the end that
// leaves them that room in front of where that text shows.
std::size_t CChoiceWalk::ChainEnd(std::size_t j, std::size_t s) const {
    const std::vector<Place>& places = m_reading.places;
    const std::string& textLine = m_reading.textLine;
    std::size_t width = 0;
    std::size_t k = j + 1;
    for (; k < places.size(); ++k) {
        width += Width(m_reading.content.substr(places[k].column, places[k].length), m_context.measure);
        if (!StretchAfter(k).literal.empty() || k + 1 == places.size()) break;
    }
    if (k >= places.size()) return std::string::npos;
    const Stretch after = StretchAfter(k);
    if (after.core.empty() || s > textLine.size()) return std::string::npos;
    const std::size_t core = after.last ? textLine.size() - std::min(textLine.size(), after.core.size())
                                        : textLine.find(after.core, s);
    if (core == std::string::npos || textLine.compare(core, after.core.size(), after.core) != 0)
        return std::string::npos;
    const std::size_t leading = after.literal.size() - WithoutLeadingSpaces(after.literal).size();
    if (core < s + leading) return std::string::npos;
    const std::size_t anchor = core - leading;
    for (std::size_t at = s; at <= anchor; ++at) {
        if (Width(textLine.substr(at, anchor - at), m_context.measure) == width) return at;
    }
    return std::string::npos;
}

// Where the place's value found above, or today's, stands at s: its end.
void CChoiceWalk::OwnEnds(const Place& place, std::size_t s, std::vector<std::size_t>& ends) const {
    const std::string& textLine = m_reading.textLine;
    std::vector<std::string> texts;
    if (const std::string* known = ValueOf(m_reading.values, place)) texts.push_back(*known);
    const auto hint = m_context.hints.find(HintKey(place.kind, place.key));
    if (hint != m_context.hints.end()) texts.push_back(hint->second);
    for (const std::string& text : texts) {
        if (s <= textLine.size() && textLine.compare(s, text.size(), text) == 0 &&
            std::find(ends.begin(), ends.end(), s + text.size()) == ends.end())
            ends.push_back(s + text.size());
    }
}

// A value run on to the next one, with no blank between, ends where the next
// one's text may begin: its value found above, today's, or a date (the ends
// tried at every byte stop short of a long value).
void CChoiceWalk::EndsBeforeNext(const Place& next, std::size_t s, std::vector<std::size_t>& ends) const {
    const std::string& textLine = m_reading.textLine;
    std::size_t added = 0;
    const auto add = [&](std::size_t at) {
        if (std::find(ends.begin(), ends.end(), at) == ends.end()) ends.push_back(at);
        ++added;
    };
    // The same place again: where the text it begins with comes again.
    if (SamePlace(next, m_reading.places[m_current])) {
        for (std::size_t at = s + 1; 2 * at - s <= textLine.size() && added < kMaxEndsTried; ++at) {
            if (textLine.compare(s, at - s, textLine, at, at - s) == 0) add(at);
        }
    }
    std::vector<std::string> texts;
    if (const std::string* known = ValueOf(m_reading.values, next)) texts.push_back(*known);
    const auto hint = m_context.hints.find(HintKey(next.kind, next.key));
    if (hint != m_context.hints.end()) texts.push_back(hint->second);
    for (const std::string& text : texts) {
        if (text.empty()) continue;
        for (std::size_t at = textLine.find(text, s); at != std::string::npos && added < kMaxEndsTried;
             at = textLine.find(text, at + 1))
            add(at);
    }
    if (!IsDate(next)) return;
    const std::size_t n = m_context.dateLength;
    const CDateFormat format(m_context.dateFormat);
    CalendarDate date;
    for (std::size_t at = s; at + n <= textLine.size() && added < kMaxEndsTried; ++at) {
        if (format.Parse(textLine.substr(at, n), date)) add(at);
    }
}

void CChoiceWalk::Descend(std::size_t j, std::size_t nextStart, const Choice& choice) {
    m_choices.push_back(choice);
    Walk(j + 1, nextStart);
    m_choices.pop_back();
}

void CChoiceWalk::ProposeAt(std::size_t j, std::size_t s, std::size_t x, const Stretch& stretch) {
    const Place& place = m_reading.places[j];
    const std::string& textLine = m_reading.textLine;
    const std::size_t regionBegin = std::min(s, textLine.size());
    const std::size_t regionEnd = std::max(std::min(x, textLine.size()), regionBegin);
    // Lengths of probes: bytes, or where columns are counted, columns.
    const std::size_t trailing = TrailingBlanksAt(textLine, regionEnd, regionBegin);
    const std::size_t regionLength =
        Width(textLine.substr(regionBegin, regionEnd - regionBegin), m_context.measure);
    const std::size_t valueLength = regionLength - trailing;
    const std::size_t nextStart = std::max(x, s) + stretch.core.size();
    if (ValueOf(m_reading.values, place) != nullptr || AppearsBefore(m_reading.places, j)) {
        Descend(j, nextStart, Choice(Choice::Kind::Known));
        return;
    }
    if (IsDate(place)) {
        Descend(j, nextStart, Choice(Choice::Kind::Date));
        return;
    }
    if (Hinted(place)) Descend(j, nextStart, Choice(Choice::Kind::Hint));
    // The blanks before the text that follows are the value's own only where
    // the value could not take them up: then the text keeps its own leading
    // blanks. Other trailing blanks give the same bytes.
    const std::size_t leading = stretch.literal.size() - WithoutLeadingSpaces(stretch.literal).size();
    std::set<std::size_t> lengths = {valueLength, regionLength};
    if (regionLength >= leading && regionLength - leading > valueLength)
        lengths.insert(regionLength - leading);
    // An answer put in plainly never goes on below its line; a value that
    // does fills the line up to the text after it (or pushes that text on,
    // which keeps its leading blanks), and one before the last takes the
    // lines below alone.
    const bool mayWrap = (place.kind != PlaceKind::Prompt || m_context.promptsWrap) && !Wrapping();
    if (!stretch.last || !mayWrap) {
        for (std::size_t length : lengths) Descend(j, nextStart, Choice(Choice::Kind::Probe, length));
        if (!mayWrap || stretch.last) return;
        lengths.clear();
    }
    const std::size_t firstPiece = std::max(valueLength, regionLength - std::min(leading, regionLength));
    Choice range{Choice::Kind::Range};
    range.lengths = lengths;
    range.wrapFrom = firstPiece + 1;
    range.wrapTo = regionLength + m_reading.room;
    Descend(j, nextStart, range);
}

}  // namespace recognition
