#include "comments/CLineMatcher.h"

#include <algorithm>

#include "comments/CAligner.h"
#include "comments/CCheckEngine.h"
#include "comments/CProbes.h"
#include "comments/CommentLines.h"
#include "macros/CMacroExpander.h"
#include "text/DisplayWidth.h"

namespace recognition {

namespace {

// How far below its line a value is looked for on continuation lines.
constexpr std::size_t kMaxContinuationLines = 256;

// The units (bytes, or columns as the aligner reads them: a character takes
// at least one, the marks that combine with it none) of the text.
std::size_t UnitsOf(const std::string& text, layout::Measure measure) {
    if (measure == layout::Measure::Bytes) return text.size();
    std::size_t units = 0;
    bool base = false;
    for (std::size_t at = 0; at < text.size();) {
        text::ColumnCount columns;
        at += text::CharacterAt(text, at, columns);
        if (columns.value > 0 || !base)
            units += columns.value < 1 ? 1 : static_cast<std::size_t>(columns.value);
        base = true;
    }
    return units;
}

// The value that came to stand where a place's probe of that many units
// stood. Each occurrence of the place on its line begins with the same text,
// a run of its own, or all of them one run where they stand right against
// each other; where the value goes on below, its later runs follow on the
// continuation lines. What the probe read after them stood where the engine
// copied the end of the line onto its continuation lines.
bool ValueOfReading(const ProbeReading& runs, std::size_t occurrences, std::size_t units,
                    layout::Measure measure, std::string& value) {
    if (occurrences == 0) return false;
    if (units == 0) {
        value.clear();
        return true;
    }
    if (runs.empty()) return false;
    std::size_t next = occurrences;
    if (runs.size() >= occurrences &&
        std::all_of(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(occurrences),
                    [&](const std::string& run) { return run == runs[0]; })) {
        value = runs[0];
    } else {
        const std::size_t length = runs[0].size() / occurrences;
        if (runs[0].size() % occurrences != 0) return false;
        value = runs[0].substr(0, length);
        for (std::size_t k = 1; k < occurrences; ++k) {
            if (runs[0].compare(k * length, length, value) != 0) return false;
        }
        next = 1;
    }
    for (std::size_t r = next; r < runs.size() && UnitsOf(value, measure) < units; ++r) value += runs[r];
    return UnitsOf(value, measure) == units;
}

}  // namespace

bool CLineMatcher::Match(const std::string& line, const std::vector<Place>& places, std::size_t pos,
                         CommentValues& values, const Next& next) {
    const std::string& text = m_context.text;
    const layout::Measure measure = m_context.engine.GetMeasure();
    if (places.empty()) {
        Alignment alignment;
        if (!Align(line, text, pos, measure, alignment, m_stripped)) {
            m_sawStripped = m_sawStripped || alignment.stripped;
            return false;
        }
        return next(alignment.consumed, values);
    }
    const std::size_t lineFeed = text.find('\n', pos);
    const std::string content = LineContent(line);
    // A CR that ends the template's text on the line, values after it empty,
    // ends the line with the LF that follows, where the line has no CR LF of
    // its own; where it has, the CR is a byte of the text before it.
    std::string literal = content;
    for (auto place = places.rbegin(); place != places.rend(); ++place)
        literal.erase(place->column, place->length);
    const bool ownCrLf = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
    const std::size_t lineEnd =
        literal.empty() || literal.back() != '\r' || ownCrLf || lineFeed == std::string::npos
            ? ContentEndAt(text, pos)
            : lineFeed;
    const std::string textLine = text.substr(pos, lineEnd - pos);
    // Nothing in front of the first macro moves.
    const std::string before = WithoutTrailingBlanks(content.substr(0, places[0].column));
    if (textLine.compare(0, before.size(), before) != 0) return false;

    LineTry attempt{line, places, pos, values, next, {}, kNoPlace};
    LineTry* const outer = m_try;
    m_try = &attempt;
    m_linesLeft = LineCount(text, pos, kMaxContinuationLines + 1);
    const std::size_t room = RoomBelow(lineFeed);
    bool found = false;
    // The first ends of each place before the others: where many values
    // stand on a line, the combinations of all their ends are too many.
    for (const std::size_t endsTaken : {std::size_t{4}, std::size_t{16}, kAllEnds}) {
        for (const std::vector<Choice>& combo : Combos(content, textLine, room, endsTaken)) {
            const auto range = std::find_if(combo.begin(), combo.end(), [](const Choice& choice) {
                return choice.kind == Choice::Kind::Range;
            });
            found = range == combo.end() ? TryCombo(combo)
                                         : TryLengths(combo, static_cast<std::size_t>(range - combo.begin()));
            if (found || m_context.engine.Spent()) break;
        }
        if (found || m_context.engine.Spent()) break;
    }
    m_try = outer;
    return found;
}

// A value that goes on below its line has the lines below for room.
std::size_t CLineMatcher::RoomBelow(std::size_t lineFeed) const {
    const std::string& text = m_context.text;
    std::size_t room = 0;
    std::size_t below = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
    for (std::size_t k = 0; k < kMaxContinuationLines && below < text.size(); ++k) {
        const std::size_t feed = text.find('\n', below);
        const std::size_t stop = feed == std::string::npos ? text.size() : feed + 1;
        room += stop - below;
        below = stop;
    }
    return room;
}

std::vector<std::vector<Choice>> CLineMatcher::Combos(const std::string& content, const std::string& textLine,
                                                      std::size_t room, std::size_t endsTaken) const {
    const std::vector<Place>& places = m_try->places;
    const CommentValues& values = m_try->values;
    std::vector<std::vector<Choice>> combos;
    // Today's values first, as they are: only they can hold a line break.
    std::vector<Choice> choices;
    bool allHinted = true;
    for (std::size_t j = 0; j < places.size(); ++j) {
        const bool known = ValueOf(values, places[j]) != nullptr || CChoiceWalk::AppearsBefore(places, j);
        const bool hinted = m_context.hints.count(HintKey(places[j].kind, places[j].key)) != 0;
        allHinted = allHinted && (known || hinted);
        choices.push_back(Choice(known ? Choice::Kind::Known : Choice::Kind::Hint));
    }
    if (allHinted) combos.push_back(choices);
    const LineReading reading{places, content, textLine, values, room};
    const WalkContext walkContext{
        m_context.hints, m_context.engine.GetMeasure(), m_context.firstDayText.size(),
        m_context.engine.GetTemplateSettings().dateFormat, m_context.engine.GetMode() == PromptMode::InLines};
    for (std::vector<Choice>& combo : CChoiceWalk(reading, walkContext).Combos(endsTaken))
        combos.push_back(std::move(combo));
    // Where blanks alone part two values, several readings can give the same
    // bytes; the one that takes today's texts where they stand is taken
    // first, so that a value that is today's is not read as part of its
    // neighbour (and written again as today's, without that part).
    const auto probedOverHint = [&](const std::vector<Choice>& combo) {
        std::size_t count = 0;
        for (std::size_t j = 0; j < places.size(); ++j) {
            if (combo[j].Probed() && m_context.hints.count(HintKey(places[j].kind, places[j].key)) != 0)
                ++count;
        }
        return count;
    };
    std::stable_sort(combos.begin(), combos.end(),
                     [&](const std::vector<Choice>& a, const std::vector<Choice>& b) {
                         return probedOverHint(a) < probedOverHint(b);
                     });
    return combos;
}

// The lengths of the place that may go on below its line, shortest first:
// of values that give the same bytes the one without trailing blanks is taken.
bool CLineMatcher::TryLengths(const std::vector<Choice>& combo, std::size_t at) {
    const Choice& range = combo[at];
    std::vector<Choice> probes = combo;
    m_try->wrapping = at;
    auto given = range.lengths.begin();
    bool found = false;
    for (std::size_t wrapped = range.wrapFrom;;) {
        std::size_t length = 0;
        if (given != range.lengths.end() && (*given <= wrapped || wrapped > range.wrapTo)) {
            length = *given++;
            if (length == wrapped) ++wrapped;
        } else if (wrapped <= range.wrapTo) {
            length = wrapped++;
        } else {
            break;
        }
        probes[at] = Choice(Choice::Kind::Probe, length);
        LengthVerdict verdict;
        found = TryCombo(probes, &verdict);
        if (found || verdict.hopeless || m_context.engine.Spent()) break;
        wrapped = std::max(wrapped, length + verdict.skip);
    }
    m_try->wrapping = kNoPlace;
    return found;
}

// Lays the probes of the choices into the line, reads the values where they
// came to stand, and offers them to next once the line expanded with them
// gives the text. The verdict tells which longer values of the place that
// goes on below cannot do either.
bool CLineMatcher::TryCombo(const std::vector<Choice>& combo, LengthVerdict* verdict) {
    std::vector<std::size_t> signature;
    for (const Choice& choice : combo) {
        signature.push_back(static_cast<std::size_t>(choice.kind));
        signature.push_back(choice.length);
    }
    if (!m_try->tried.insert(signature).second) return false;
    LengthVerdict light;
    if (TryProbes(combo, false, verdict ? &light : nullptr)) return true;
    // Where columns are counted, a short value may still weigh the bytes that
    // send it through the line pass: the same columns, heavier.
    const std::vector<Place>& places = m_try->places;
    bool mayWeigh = false;
    for (std::size_t j = 0; j < places.size(); ++j) {
        mayWeigh = mayWeigh || (combo[j].Probed() && places[j].kind != PlaceKind::Prompt &&
                                combo[j].length < CMacroExpander::kWrapThreshold);
    }
    mayWeigh = mayWeigh && m_context.engine.GetMeasure() == layout::Measure::DisplayColumns;
    LengthVerdict heavy;
    const bool found = mayWeigh && TryProbes(combo, true, verdict ? &heavy : nullptr);
    if (verdict) {
        verdict->hopeless = light.hopeless && (heavy.hopeless || !mayWeigh);
        verdict->skip = mayWeigh ? 1 : light.skip;
    }
    return found;
}

// The values of the line with a probe for each one to read: probeOf tells
// which probe each place has (-1 for none), dateProbe the date's.
bool CLineMatcher::LayProbes(const std::vector<Choice>& combo, bool heavy, CValuesEdit& probed,
                             std::vector<int>& probeOf, int& dateProbe) const {
    const std::vector<Place>& places = m_try->places;
    const CProbes& probes = m_context.probes;
    std::size_t probesUsed = 0;
    for (std::size_t j = 0; j < places.size(); ++j) {
        const Choice& choice = combo[j];
        const Place& place = places[j];
        std::string& value = probed.Slot(place.kind, place.key);
        switch (choice.kind) {
            case Choice::Kind::Known: break;
            case Choice::Kind::Hint: value = m_context.hints.at(HintKey(place.kind, place.key)); break;
            case Choice::Kind::Date:
                if (dateProbe < 0) dateProbe = static_cast<int>(probesUsed++);
                probeOf[j] = dateProbe;
                break;
            case Choice::Kind::Probe:
            case Choice::Kind::Range:
                if (probesUsed >= probes.Count()) return false;
                probeOf[j] = static_cast<int>(probesUsed);
                value.assign(choice.length, probes.Byte(probesUsed));
                if (heavy && place.kind != PlaceKind::Prompt) {
                    const std::string one = probes.Heavy(probesUsed);
                    if (one.empty() || one.size() * choice.length < CMacroExpander::kWrapThreshold)
                        return false;
                    value.clear();
                    for (std::size_t k = 0; k < choice.length; ++k) value += one;
                }
                ++probesUsed;
                break;
        }
    }
    if (probesUsed > probes.Count()) return false;
    if (dateProbe >= 0) probed.Erase(PlaceKind::BuiltIn, kDateName);
    return true;
}

bool CLineMatcher::ReadValues(const std::vector<Choice>& combo, const std::vector<int>& probeOf,
                              const std::vector<ProbeReading>& readings, CValuesEdit& found) const {
    const std::vector<Place>& places = m_try->places;
    for (std::size_t j = 0; j < places.size(); ++j) {
        const Place& place = places[j];
        std::string& value = found.Slot(place.kind, place.key);
        if (combo[j].kind == Choice::Kind::Hint) value = m_context.hints.at(HintKey(place.kind, place.key));
        if (probeOf[j] < 0) continue;
        std::size_t occurrences = 0;
        for (const Place& other : places) occurrences += SamePlace(other, place) ? 1 : 0;
        const std::size_t units = IsDate(place) ? m_context.firstDayText.size() : combo[j].length;
        if (!ValueOfReading(readings[static_cast<std::size_t>(probeOf[j])], occurrences, units,
                            m_context.engine.GetMeasure(), value))
            return false;
    }
    return true;
}

bool CLineMatcher::TryProbes(const std::vector<Choice>& combo, bool heavy, LengthVerdict* verdict) {
    CCheckEngine& engine = m_context.engine;
    const std::string& line = m_try->line;
    CommentValues& values = m_try->values;
    std::vector<int> probeOf(m_try->places.size(), -1);
    int dateProbe = -1;
    std::string laid;
    {
        // The probes stand in the values only while the line is laid with them.
        CValuesEdit probed(values);
        if (!LayProbes(combo, heavy, probed, probeOf, dateProbe)) return false;
        if (!engine.Expand(line, values, dateProbe >= 0 ? &kFirstProbeDay : nullptr, laid)) return false;
        if (dateProbe >= 0 &&
            !MarkDates(values, m_context.probes.Byte(static_cast<std::size_t>(dateProbe)), laid))
            return false;
    }
    const std::size_t laidLines = LineCount(laid, 0, m_linesLeft + 1);
    if (verdict && laidLines > m_linesLeft) verdict->hopeless = true;

    std::vector<ProbeReading> readings(m_context.probes.Count());
    AlignOptions options;
    options.probes = &m_context.probes;
    options.readings = &readings;
    options.stripped = m_stripped;
    options.measure = engine.GetMeasure();
    Alignment alignment;
    if (!Align(laid, m_context.text, m_try->pos, options, alignment)) {
        m_sawStripped = m_sawStripped || alignment.stripped;
        if (verdict) JudgeLengths(laid, probeOf, alignment, laidLines, heavy, *verdict);
        return false;
    }
    CValuesEdit found(values);
    if (!ReadValues(combo, probeOf, readings, found)) return false;
    std::string expanded;
    if (!engine.Expand(line, values, nullptr, expanded) ||
        !Align(expanded, m_context.text, m_try->pos, engine.GetMeasure(), alignment, m_stripped))
        return false;
    // The lines after this one match their own lines left; this line's next
    // lengths need its own again.
    const std::size_t linesLeft = m_linesLeft;
    const bool taken = m_try->next(alignment.consumed, values);
    m_linesLeft = linesLeft;
    return taken;
}

// A longer value of the place that goes on below changes the last line of
// the probes laid only from its probe run on, and then pushes it down: where a
// line before it, or that line in front of the run, did not align, none can
// do; where the line failed on the padding after the run, no value that
// leaves that byte uncovered can.
void CLineMatcher::JudgeLengths(const std::string& laid, const std::vector<int>& probeOf,
                                const Alignment& alignment, std::size_t laidLines, bool heavy,
                                LengthVerdict& verdict) const {
    const int probeOfPlace = m_try->wrapping == kNoPlace ? -1 : probeOf[m_try->wrapping];
    const std::string run =
        probeOfPlace < 0 ? std::string()
        : heavy          ? m_context.probes.Heavy(static_cast<std::size_t>(probeOfPlace))
                         : std::string(1, m_context.probes.Byte(static_cast<std::size_t>(probeOfPlace)));
    const std::size_t lastRun = run.empty() ? std::string::npos : laid.rfind(run);
    if (lastRun == std::string::npos) {
        if (alignment.failedLine + 1 < laidLines) verdict.hopeless = true;
        return;
    }
    // Other values' continuation lines may follow the place's last line.
    const std::size_t runLine = LineStartAt(laid, lastRun);
    const auto runLineIndex = static_cast<std::size_t>(
        std::count(laid.begin(), laid.begin() + static_cast<std::ptrdiff_t>(runLine), '\n'));
    if (alignment.failedLine < runLineIndex) verdict.hopeless = true;
    if (alignment.failedLine != runLineIndex) return;
    const std::size_t first = laid.find(run, runLine);
    if (alignment.failedAt < first) {
        verdict.hopeless = true;
        return;
    }
    const std::size_t end = laid.rfind(run) + run.size();
    if (heavy || alignment.failedAt < end) return;
    // The blanks from the run to where it failed are the text's own, byte for
    // byte, where the failure fell on a character of the text's line.
    const std::string& text = m_context.text;
    const std::size_t gap = alignment.failedAt - end;
    const std::size_t failed = alignment.failedAtText;
    if (gap > failed || failed >= ContentEndAt(text, failed) || LineStartAt(text, failed) > failed - gap)
        return;
    for (std::size_t k = 0; k < gap; ++k) {
        if (laid[end + k] != ' ' || text[failed - gap + k] != ' ') return;
    }
    verdict.skip = PaddingShown(laid, end, failed - gap);
}

// Where the padding after a probe run ends at end of the laid line, the
// columns of the text from at on up to its last character in front of that
// padding's end: a shorter run leaves it on a blank. At least 1.
std::size_t CLineMatcher::PaddingShown(const std::string& laid, std::size_t end, std::size_t at) const {
    const std::string& text = m_context.text;
    const layout::Measure measure = m_context.engine.GetMeasure();
    std::size_t padding = 0;
    while (end + padding < laid.size() && laid[end + padding] == ' ') ++padding;
    const std::size_t textEnd = ContentEndAt(text, at);
    std::size_t paddingEnd = at;
    while (paddingEnd < textEnd && Width(text.substr(at, paddingEnd - at), measure) < padding) ++paddingEnd;
    std::size_t last = paddingEnd;
    while (last > at && IsBlankOrTab(text[last - 1])) --last;
    return std::max<std::size_t>(1, Width(text.substr(at, last - at), measure));
}

// Expanded once more with another day, the date's characters show as the
// ones that changed; they become the date's probe byte, and so do the ones
// of a date's end copied onto continuation lines.
bool CLineMatcher::MarkDates(const CommentValues& probed, char probe, std::string& laid) {
    std::string other;
    if (!m_context.engine.Expand(m_try->line, probed, &kSecondProbeDay, other) || other.size() != laid.size())
        return false;
    const std::string& first = m_context.firstDayText;
    const std::string& second = m_context.secondDayText;
    const std::size_t n = first.size();
    for (std::size_t i = 0; i < laid.size();) {
        if (laid.compare(i, n, first) == 0 && other.compare(i, n, second) == 0) {
            for (std::size_t k = 0; k < n; ++k) laid[i + k] = probe;
            i += n;
        } else if (laid[i] != other[i]) {
            // Where the engine copied the end of the line onto continuation lines.
            laid[i++] = probe;
        } else {
            ++i;
        }
    }
    return true;
}

}  // namespace recognition
