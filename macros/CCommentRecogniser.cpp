#include "macros/CCommentRecogniser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "macros/CExpansionTooLarge.h"
#include "macros/CFixedClock.h"
#include "macros/CFixedHostTexts.h"
#include "macros/ArgumentList.h"
#include "macros/CMacroExpander.h"
#include "macros/CRecalledPrompt.h"
#include "macros/PromptSyntax.h"
#include "text/DisplayWidth.h"

namespace {

// Line expansions each of a recognition's two searches may spend, so that a
// text that nearly matches everywhere cannot keep it busy.
constexpr int kCheckBudget = 10000;
// How far below its line a value is looked for on continuation lines: a
// description wrapped into a narrow column runs over hundreds; the lengths
// tried grow with the lines, so a comment that is none takes longer to tell
// (0.4 s for a value of 1,600 lines at 256).
constexpr std::size_t kMaxContinuationLines = 256;
// Where a value's end is not told by the text after it, this many ends are tried.
constexpr std::size_t kMaxEndsTried = 16;

const char kDateName[] = "$DATE$";
// Two days whose texts show where the engine puts the date.
const CalendarDate kFirstProbeDay{11, 11, 1111};
const CalendarDate kSecondProbeDay{22, 12, 2222};

enum class PlaceKind { BuiltIn, User, Prompt };

// Where a template line has a macro that the comment fills in.
struct Place {
    PlaceKind kind;
    std::string key;  // the macro's name; for a prompt its prompt text
    std::size_t column;
    std::size_t length;
    std::string label;  // a stand-in's: what the engine puts in before its answer
};

bool IsDate(const Place& place) { return place.kind == PlaceKind::BuiltIn && place.key == kDateName; }

std::map<std::string, std::string>& ValuesOf(CommentValues& values, PlaceKind kind) {
    switch (kind) {
        case PlaceKind::BuiltIn: return values.builtIns;
        case PlaceKind::User: return values.userMacros;
        default: return values.answers;
    }
}

const std::string* ValueOf(const CommentValues& values, const Place& place) {
    const std::map<std::string, std::string>& map = ValuesOf(const_cast<CommentValues&>(values), place.kind);
    const auto found = map.find(place.key);
    return found == map.end() ? nullptr : &found->second;
}

bool SamePlace(const Place& a, const Place& b) { return a.kind == b.kind && a.key == b.key; }

// The macros of one template line, in the order of their columns. Built-in
// macros are taken first, then user macros, then prompts, as the engine
// replaces them; an occurrence inside one taken already is none.
// A stand-in token of argument lines is its argument's prompt, after its label.
std::vector<Place> FindPlaces(const std::string& line, const std::vector<std::string>& userNames,
                              const CStandInPrompts* standIns) {
    std::vector<Place> places;
    const auto overlaps = [&](std::size_t begin, std::size_t end) {
        for (const Place& place : places) {
            if (begin < place.column + place.length && place.column < end) return true;
        }
        return false;
    };
    const auto addEvery = [&](const std::string& name, PlaceKind kind) {
        if (name.empty()) return;
        for (std::size_t at = line.find(name); at != std::string::npos;
             at = line.find(name, at + name.size())) {
            if (!overlaps(at, at + name.size()))
                places.push_back(Place{kind, name, at, name.size(), std::string()});
        }
    };
    for (const std::string& name : CMacroExpander::BuiltInNames()) addEvery(name, PlaceKind::BuiltIn);
    for (const std::string& name : userNames) addEvery(name, PlaceKind::User);
    for (std::size_t at = line.find(prompts::kAskToUser); at != std::string::npos;) {
        const std::size_t close = line.find('$', at + 1);
        if (close == std::string::npos) break;
        if (!overlaps(at, close + 1)) {
            Place place{PlaceKind::Prompt,
                        line.substr(at + prompts::kAskToUserLength, close - at - prompts::kAskToUserLength),
                        at, close + 1 - at, std::string()};
            const CStandInPrompts::StandIn* standIn =
                standIns ? standIns->Find(std::string_view(line).substr(at, close + 1 - at)) : nullptr;
            if (standIn) {
                place.key = standIn->promptText;
                place.label = standIn->label;
            }
            places.push_back(std::move(place));
        }
        at = line.find(prompts::kAskToUser, close);
    }
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.column < b.column; });
    return places;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// A line without its line end; a CR is one only before the LF.
std::string LineContent(const std::string& line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n') {
        --end;
        if (end > 0 && line[end - 1] == '\r') --end;
    }
    return line.substr(0, end);
}

bool IsBlankLine(const std::string& line) {
    const std::string content = LineContent(line);
    return std::all_of(content.begin(), content.end(), IsBlankOrTab);
}

std::size_t TrailingBlanksAt(const std::string& text, std::size_t end, std::size_t begin) {
    std::size_t count = 0;
    while (end - count > begin && IsBlankOrTab(text[end - count - 1])) ++count;
    return count;
}

std::string WithoutLeadingSpaces(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    return text.substr(begin);
}

std::string WithoutTrailingBlanks(const std::string& text) {
    return text.substr(0, text.size() - TrailingBlanksAt(text, text.size(), 0));
}

// Bytes that stand in for values: none of them in the template or the text.
class Probes {
public:
    Probes(const std::string& templateText, const std::string& text) {
        m_index.fill(-1);
        std::array<bool, 256> used{};
        for (unsigned char c : templateText) used[c] = true;
        for (unsigned char c : text) used[c] = true;
        // Control bytes first: the engine takes none of them for a blank. Not
        // 0x01, whose runs the line layout takes for placeholders of its own.
        for (int b = 2; b < 256; ++b) {
            const bool control = b < 0x20 && (b < 0x09 || b > 0x0D);
            if (control && !used[b]) Add(static_cast<char>(b));
        }
        // Then bytes that begin no UTF-8 character, nor form one with their neighbours.
        for (int b = 0x7F; b < 256; ++b) {
            const bool neverLeads = b < 0xC2 || b > 0xF4;
            if (neverLeads && !used[b]) Add(static_cast<char>(b));
        }
    }
    // For each probe a heavy one: a four-byte character of one column that
    // neither text holds, so that a probe can weigh as many bytes as the value
    // it stands for may while taking as many columns.
    void FindHeavy(const std::string& templateText, const std::string& text) {
        for (std::uint32_t code = 0x10400; code < 0x10FFF && m_heavy.size() < m_bytes.size(); ++code) {
            const std::string character = {
                static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
            text::ColumnCount columns;
            if (text::CharacterAt(character, 0, columns) != character.size() || columns.value != 1) continue;
            if (templateText.find(character) != std::string::npos ||
                text.find(character) != std::string::npos)
                continue;
            m_heavyIndex[character] = static_cast<int>(m_heavy.size());
            m_heavy.push_back(character);
        }
    }
    // The heavy probe i, empty when there is none.
    std::string Heavy(std::size_t i) const { return i < m_heavy.size() ? m_heavy[i] : std::string(); }

    // The probe that x has at at, and the bytes it takes there; -1 for none.
    int At(const std::string& x, std::size_t at, std::size_t& length) const {
        length = 1;
        const int byte = IndexOf(x[at]);
        if (byte >= 0 || m_heavy.empty() || at + 4 > x.size()) return byte;
        const auto heavy = m_heavyIndex.find(x.substr(at, 4));
        if (heavy == m_heavyIndex.end()) return -1;
        length = 4;
        return heavy->second;
    }

    std::size_t Count() const { return m_bytes.size(); }
    char Byte(std::size_t i) const { return m_bytes[i]; }
    int IndexOf(char c) const { return m_index[static_cast<unsigned char>(c)]; }

private:
    void Add(char b) {
        m_index[static_cast<unsigned char>(b)] = static_cast<int>(m_bytes.size());
        m_bytes.push_back(b);
    }
    std::vector<char> m_bytes;
    std::array<int, 256> m_index{};
    std::vector<std::string> m_heavy;
    std::map<std::string, int> m_heavyIndex;
};

struct Alignment {
    std::size_t consumed = 0;
    std::size_t failedLine = 0;  // the expansion's line that did not align
    bool stripped = false;
    bool finalLineEndMissing = false;
    int crLf = 0;
    int lf = 0;
};

// Lays an expansion over the text from pos on. Every byte must be the text's,
// but a probe byte reads the text's byte into its reading; a line end matches
// either line end; the blanks at the end of a line may be missing from the
// text (probe bytes there read as spaces only where readStripped allows: a
// value with fewer trailing blanks mostly says the same); the text may end on
// the last line without its line end. Where columns are counted, a probe byte
// reads a whole character of the text. The expansion's last line without a line end ends inside a line of the
// text.
bool Align(const std::string& x, const std::string& e, std::size_t pos, const Probes* probes,
           std::vector<std::string>* readings, bool readStripped, layout::Measure measure,
           Alignment& result) {
    result = Alignment();
    const int none = -1;
    // The probe at that place of x and how many bytes it takes there.
    const auto probeAt = [&](std::size_t at, std::size_t& length) {
        length = 1;
        return probes ? probes->At(x, at, length) : none;
    };
    // Lays x[xi, xEnd) over e[ei, eEnd): the stretch of one line, or of the last line of x.
    const auto alignStretch = [&](std::size_t& xi, std::size_t xEnd, std::size_t& ei, std::size_t eEnd,
                                  bool mayBeStripped) {
        while (xi < xEnd) {
            std::size_t unit = 1;
            const int probe = probeAt(xi, unit);
            if (ei >= eEnd) {
                // Blanks an editor stripped from the end of the line.
                if (!mayBeStripped || (probe == none && !IsBlankOrTab(x[xi]))) return false;
                result.stripped = true;
                if (probe != none) {
                    if (!readStripped) return false;
                    (*readings)[static_cast<std::size_t>(probe)] += ' ';
                }
                xi += unit;
                continue;
            }
            if (probe == none) {
                if (x[xi] != e[ei]) return false;
                ++xi;
                ++ei;
                continue;
            }
            // A probe byte stands for one column of the value: where columns are
            // counted, a whole character, a wide one taking two probe bytes.
            std::string& reading = (*readings)[static_cast<std::size_t>(probe)];
            if (measure == layout::Measure::Bytes) {
                reading += e[ei++];
                xi += unit;
                continue;
            }
            text::ColumnCount columns;
            const std::size_t length = text::CharacterAt(std::string_view(e).substr(0, eEnd), ei, columns);
            const std::size_t taken = columns.value < 1 ? 1 : static_cast<std::size_t>(columns.value);
            for (std::size_t k = 0; k < taken; ++k) {
                std::size_t next = 1;
                if (xi >= xEnd || probeAt(xi, next) != probe) return false;
                xi += next;
            }
            reading.append(e, ei, length);
            ei += length;
            // Marks that combine with it take no column of their own.
            while (ei < eEnd) {
                const std::size_t mark = text::CharacterAt(std::string_view(e).substr(0, eEnd), ei, columns);
                if (columns.value != 0) break;
                reading.append(e, ei, mark);
                ei += mark;
            }
        }
        return true;
    };
    std::size_t xi = 0;
    std::size_t ei = pos;
    for (;; ++result.failedLine) {
        if (xi >= x.size()) break;
        const std::size_t xLineFeed = x.find('\n', xi);
        if (xLineFeed == std::string::npos) {
            // The last line of x ends inside a line of the text.
            const std::size_t eLineFeed = e.find('\n', ei);
            if (!alignStretch(xi, x.size(), ei, eLineFeed == std::string::npos ? e.size() : eLineFeed, false))
                return false;
            break;
        }
        std::size_t xEnd = xLineFeed;
        if (xEnd > xi && x[xEnd - 1] == '\r') --xEnd;
        if (ei >= e.size()) return false;
        const std::size_t eLineFeed = e.find('\n', ei);
        std::size_t eEnd = eLineFeed == std::string::npos ? e.size() : eLineFeed;
        const bool crLf = eLineFeed != std::string::npos && eEnd > ei && e[eEnd - 1] == '\r';
        if (crLf) --eEnd;
        if (!alignStretch(xi, xEnd, ei, eEnd, true) || ei != eEnd) return false;
        if (eLineFeed == std::string::npos) {
            if (xLineFeed + 1 != x.size()) return false;
            result.finalLineEndMissing = true;
            ei = e.size();
            break;
        }
        ++(crLf ? result.crLf : result.lf);
        ei = eLineFeed + 1;
        xi = xLineFeed + 1;
    }
    result.failedLine = 0;
    result.consumed = ei - pos;
    return true;
}

// Expands with given values, through the engine itself.
class CheckEngine {
public:
    CheckEngine(const std::vector<std::string>& userNames, PromptMode mode, layout::Measure measure)
        : m_userNames(userNames), m_mode(mode), m_measure(measure) {
        m_expander.SetMeasure(measure);
    }
    layout::Measure GetMeasure() const { return m_measure; }
    // The stand-ins of the argument lines being matched; null for none.
    void SetStandIns(const CStandInPrompts* standIns) { m_standIns = standIns; }

    // The template with argument lines for those arguments; false when they cannot be laid.
    bool Lay(const std::string& templateText, const std::vector<std::string>& arguments,
             arglist::ArgumentLines& lines) {
        m_expander.SetMacros(m_userNames, m_userNames);
        try {
            lines = m_expander.LayArgumentList(templateText, arguments);
        } catch (const CExpansionTooLarge&) {
            return false;
        }
        ++m_checks;
        return true;
    }

    // False when the values hold a date that no clock gives, or would make a
    // text larger than the engine allows.
    bool Expand(const std::string& text, const CommentValues& values, const CalendarDate* day,
                std::string& out) {
        CalendarDate date = kFirstProbeDay;
        const auto dateValue = values.builtIns.find(kDateName);
        if (day) {
            date = *day;
        } else if (dateValue != values.builtIns.end() && !CFixedClock::Parse(dateValue->second, date)) {
            return false;
        }
        const std::vector<std::string>& names = CMacroExpander::BuiltInNames();
        const auto hostText = [&](std::size_t i) {
            const auto found = values.builtIns.find(names[i]);
            return found == values.builtIns.end() ? std::string() : found->second;
        };
        CFixedHostTexts host(hostText(0), hostText(1), hostText(2), hostText(3));
        CFixedClock clock(date);
        CRecalledPrompt prompt(values.answers, nullptr);
        std::vector<std::string> userValues;
        for (const std::string& name : m_userNames) {
            const auto found = values.userMacros.find(name);
            userValues.push_back(found == values.userMacros.end() ? name : found->second);
        }
        m_expander.SetMacros(m_userNames, userValues);
        m_expander.SetHostAccess(&host);
        m_expander.SetClock(&clock);
        m_expander.SetUserPrompt(&prompt);
        ++m_checks;
        bool expanded = true;
        try {
            out = m_standIns ? m_expander.ExpandWithStandIns(text, m_mode, *m_standIns)
                             : m_expander.Expand(text, m_mode);
        } catch (const CExpansionTooLarge&) {
            // Values that no comment could have held.
            expanded = false;
        }
        m_expander.SetHostAccess(nullptr);
        m_expander.SetClock(nullptr);
        m_expander.SetUserPrompt(nullptr);
        return expanded;
    }

    bool Spent() const { return m_checks >= kCheckBudget; }
    void RenewBudget() { m_checks = 0; }

private:
    const std::vector<std::string>& m_userNames;
    PromptMode m_mode;
    layout::Measure m_measure;
    CMacroExpander m_expander;
    const CStandInPrompts* m_standIns = nullptr;
    int m_checks = 0;
};

// What a line check puts in a place of the line.
struct Choice {
    enum class Kind {
        Known,  // the value found on a line above, or at the same place further left
        Hint,   // today's value
        Probe,  // a probe of that length
        Date,   // the date, wherever the engine puts it
        Range,  // probes of the lengths given and of every length from wrapFrom to wrapTo
    } kind;
    std::size_t length;
    std::set<std::size_t> lengths;
    std::size_t wrapFrom = 0;
    std::size_t wrapTo = 0;

    explicit Choice(Kind k, std::size_t probeLength = 0) : kind(k), length(probeLength) {}
};

enum class LineState { Matched, DroppedLeading, New };

// The lines of the text from "from" on, counted up to the limit.
std::size_t LineCount(const std::string& text, std::size_t from, std::size_t limit) {
    std::size_t count = 0;
    std::size_t at = from;
    while (at < text.size() && count < limit) {
        ++count;
        const std::size_t feed = text.find('\n', at);
        if (feed == std::string::npos) break;
        at = feed + 1;
    }
    return count;
}

// The values that came to stand where a place's probe stood: every
// occurrence of the place gives the same value.
bool ValueOfReading(const std::string& reading, std::size_t occurrences, std::string& value) {
    if (occurrences == 0 || reading.size() % occurrences != 0) return false;
    const std::size_t length = reading.size() / occurrences;
    value = reading.substr(0, length);
    for (std::size_t k = 1; k < occurrences; ++k) {
        if (reading.compare(k * length, length, value) != 0) return false;
    }
    return true;
}

class Search {
public:
    Search(const std::string& text, bool whole, const std::vector<std::string>& userNames,
           const std::map<std::string, std::string>& hints, CheckEngine& engine, const Probes& probes)
        : m_text(text),
          m_whole(whole),
          m_userNames(userNames),
          m_hints(hints),
          m_engine(engine),
          m_probes(probes) {
        engine.Expand(kDateName, CommentValues(), &kFirstProbeDay, m_firstDayText);
        engine.Expand(kDateName, CommentValues(), &kSecondProbeDay, m_secondDayText);
    }

    bool Run(const std::string& templateText, RecognisedComment& comment) {
        for (std::size_t begin = 0; begin < templateText.size();) {
            const std::size_t lineFeed = templateText.find('\n', begin);
            const std::size_t end = lineFeed == std::string::npos ? templateText.size() : lineFeed + 1;
            m_lines.push_back(templateText.substr(begin, end - begin));
            begin = end;
        }
        if (std::all_of(m_lines.begin(), m_lines.end(), IsBlankLine)) return false;
        Prepare();
        m_comment = &comment;
        for (const bool readStripped : {false, true}) {
            // Values whose trailing blanks inside the comment an editor stripped.
            if (readStripped && !m_sawStripped) break;
            m_readStripped = readStripped;
            if (!Pass(true)) continue;
            if (m_comment->newLines == 0) return true;
            // A reading that failed on a line below took it for one that the
            // template gained; another may match it, and must be taken (the
            // line would stay below the comment written again). A function
            // comment is looked for again with the arguments found.
            const RecognisedComment gained = *m_comment;
            if (Pass(false)) return true;
            *m_comment = gained;
            return true;
        }
        return false;
    }

    // One search from the template's first line; lines that ask a prompt may
    // be missing from the comment where gainedLines allows.
    bool Pass(bool gainedLines) {
        m_gainedLines = gainedLines;
        m_engine.RenewBudget();
        m_failed.clear();
        m_states.assign(m_lines.size(), LineState::Matched);
        return MatchFrom(0, 0, CommentValues());
    }

    // What the search keeps of the template lines: the places each line and
    // those below it have, and where the lines without macros stand in the text.
    void Prepare() {
        m_keysFrom.assign(m_lines.size() + 1, {});
        for (std::size_t i = m_lines.size(); i-- > 0;) {
            m_keysFrom[i] = m_keysFrom[i + 1];
            for (const Place& place : Places(m_lines[i])) m_keysFrom[i].insert({place.kind, place.key});
        }
        IndexLiteralLines();
    }

    std::vector<Place> Places(const std::string& line) const {
        return FindPlaces(line, m_userNames, m_laid ? &m_laid->standIns : nullptr);
    }

    static std::string HintKey(PlaceKind kind, const std::string& key) {
        return (kind == PlaceKind::User      ? "user "
                : kind == PlaceKind::BuiltIn ? "built-in "
                                             : "prompt ") +
               key;
    }

private:
    using Next = std::function<bool(std::size_t consumed, const CommentValues& values)>;

    bool MatchFrom(std::size_t i, std::size_t pos, const CommentValues& values) {
        if (m_engine.Spent()) return false;
        if (i == m_lines.size()) return Finish(pos, values);
        // What fails at a place of the text may not with other values for the places still to come.
        const std::tuple<std::size_t, std::size_t, std::string> state{i, pos, Signature(i, values)};
        if (m_failed.count(state) != 0) return false;
        if (!LiteralLinesAhead(i, pos)) {
            m_failed.insert(state);
            return false;
        }
        if (!m_laid && m_lines[i].find(arglist::kArgumentTag) != std::string::npos)
            return MatchArguments(i, pos, values);

        const bool found =
            MatchLine(m_lines[i], pos, values, [&](std::size_t consumed, const CommentValues& next) {
                m_states[i] = LineState::Matched;
                return MatchFrom(i + 1, pos + consumed, next);
            });
        if (found) return true;
        const LineState skip = SkipAs(i, pos);
        if (skip != LineState::Matched) {
            m_states[i] = skip;
            if (MatchFrom(i + 1, pos, values)) return true;
            m_states[i] = LineState::Matched;
        }
        m_failed.insert(state);
        return false;
    }

    // A template line without macros comes out as it is: where each such line
    // (but a blank one) stands in the text.
    void IndexLiteralLines() {
        m_literalAt.assign(m_lines.size(), {});
        m_isLiteral.clear();
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            // The argument tag's line becomes the argument lines.
            m_isLiteral.push_back(!IsBlankLine(m_lines[i]) && Places(m_lines[i]).empty() &&
                                  m_lines[i].find(arglist::kArgumentTag) == std::string::npos);
            if (!m_isLiteral.back()) continue;
            for (std::size_t at = 0; at < m_text.size();) {
                Alignment alignment;
                if (Align(m_lines[i], m_text, at, nullptr, nullptr, false, m_engine.GetMeasure(), alignment))
                    m_literalAt[i].push_back(at);
                const std::size_t feed = m_text.find('\n', at);
                at = feed == std::string::npos ? m_text.size() : feed + 1;
            }
        }
    }

    // The template's lines without macros from i on stand in the text from pos on, in their order.
    bool LiteralLinesAhead(std::size_t i, std::size_t pos) const {
        for (std::size_t j = i; j < m_lines.size(); ++j) {
            if (!m_isLiteral[j]) continue;
            const std::vector<std::size_t>& at = m_literalAt[j];
            const auto found = std::lower_bound(at.begin(), at.end(), pos);
            if (found == at.end()) return false;
            pos = *found + 1;
        }
        return true;
    }

    // The values that the lines from i on can see: those of the places they have.
    std::string Signature(std::size_t i, const CommentValues& values) const {
        std::string signature = std::to_string(m_variant) + '\0';
        for (const auto& key : m_keysFrom[i]) {
            const std::map<std::string, std::string>& map =
                ValuesOf(const_cast<CommentValues&>(values), key.first);
            const auto found = map.find(key.second);
            signature += found == map.end() ? std::string("\1") : found->second;
            signature += '\0';
        }
        return signature;
    }

    // A blank line at the start of the template, before anything matched, may
    // be missing; so may a line that asks a prompt (the template gained it).
    LineState SkipAs(std::size_t i, std::size_t pos) const {
        const bool allDropped =
            std::all_of(m_states.begin(), m_states.begin() + static_cast<std::ptrdiff_t>(i),
                        [](LineState s) { return s == LineState::DroppedLeading; });
        if (pos == 0 && allDropped && IsBlankLine(m_lines[i])) return LineState::DroppedLeading;
        const std::vector<Place> places = Places(m_lines[i]);
        // The argument lines stand for the arguments: none of them is new.
        for (const Place& place : places) {
            if (place.kind == PlaceKind::Prompt && m_argumentPrompts.count(place.key) != 0)
                return LineState::Matched;
        }
        for (const Place& place : places) {
            if (place.kind == PlaceKind::Prompt) return m_gainedLines ? LineState::New : LineState::Matched;
        }
        return LineState::Matched;
    }

    // The whole template, as far as the comment has its lines, is expanded
    // again with the values found and must give the text byte for byte.
    bool Finish(std::size_t pos, const CommentValues& values) {
        if (m_whole && pos != m_text.size()) return false;
        std::string matched;
        bool lineMatched = false;
        bool placeMatched = false;
        int newLines = 0;
        std::vector<std::string> newPrompts;
        int dropped = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const std::vector<Place> places = Places(m_lines[i]);
            switch (m_states[i]) {
                case LineState::Matched:
                    matched += m_lines[i];
                    lineMatched = lineMatched || !IsBlankLine(m_lines[i]);
                    placeMatched = placeMatched || !places.empty();
                    break;
                case LineState::DroppedLeading: ++dropped; break;
                case LineState::New:
                    ++newLines;
                    for (const Place& place : places) {
                        if (place.kind == PlaceKind::Prompt && values.answers.count(place.key) == 0 &&
                            std::find(newPrompts.begin(), newPrompts.end(), place.key) == newPrompts.end())
                            newPrompts.push_back(place.key);
                    }
                    break;
            }
        }
        // Lines missing from a comment are taken for new only where others gave values.
        if (!lineMatched || (newLines > 0 && !placeMatched)) return false;

        std::string expanded;
        Alignment alignment;
        if (!m_engine.Expand(matched, values, nullptr, expanded) ||
            !Align(expanded, m_text, 0, nullptr, nullptr, false, m_engine.GetMeasure(), alignment) ||
            alignment.consumed != pos)
            return false;

        RecognisedComment& comment = *m_comment;
        comment = RecognisedComment();
        comment.length = pos;
        comment.values = values;
        comment.newPrompts = newPrompts;
        comment.newLines = newLines;
        comment.droppedLeadingLines = dropped;
        if (alignment.crLf > 0 && alignment.lf == 0) comment.lineEnd = "\r\n";
        if (alignment.lf > 0 && alignment.crLf == 0) comment.lineEnd = "\n";
        comment.blanksStripped = alignment.stripped;
        comment.finalLineEndMissing = alignment.finalLineEndMissing;
        for (const std::string& argument : m_arguments) {
            const auto description = values.answers.find(arglist::PromptTextFor(argument));
            comment.arguments.push_back(
                {argument, description == values.answers.end() ? std::string() : description->second});
        }
        return true;
    }

    // The line with the argument tag: for each list of arguments that the
    // text's argument lines may name, the template laid with them by the
    // engine, matched from that line on.
    bool MatchArguments(std::size_t i, std::size_t pos, const CommentValues& values) {
        // Moved, not copied: the callers up the stack match lines they hold
        // by reference, which must stay where they are.
        std::vector<std::string> template_ = std::move(m_lines);
        const std::vector<LineState> states = m_states;
        std::string templateText;
        for (const std::string& line : template_) templateText += line;
        for (const std::vector<std::string>& arguments : ProposeArguments(template_[i], pos)) {
            auto laid = std::make_unique<arglist::ArgumentLines>();
            if (!m_engine.Lay(templateText, arguments, *laid)) continue;
            m_laid = std::move(laid);
            m_engine.SetStandIns(&m_laid->standIns);
            m_arguments = arguments;
            m_argumentPrompts.clear();
            for (const std::string& argument : arguments)
                m_argumentPrompts.insert(arglist::PromptTextFor(argument));
            ++m_variant;
            m_lines = layout::SplitLines(m_laid->text);
            m_states.resize(m_lines.size(), LineState::Matched);
            Prepare();
            if (MatchFrom(i, pos, values)) return true;
            if (m_engine.Spent()) break;
        }
        m_engine.SetStandIns(nullptr);
        m_laid.reset();
        m_arguments.clear();
        m_argumentPrompts.clear();
        m_lines = std::move(template_);
        m_states = states;
        Prepare();
        return false;
    }

    // The argument texts that the lines of the text from pos on show at the
    // tag's column, "A  : description" each: every one of them, then fewer,
    // then none (the line says None).
    std::vector<std::vector<std::string>> ProposeArguments(const std::string& tagLine,
                                                           std::size_t pos) const {
        const std::size_t column = tagLine.find(arglist::kArgumentTag);
        // The lines below have the tag's column counted as the engine counts.
        const std::size_t target = Width(tagLine.substr(0, column));
        std::vector<std::string> named;
        std::size_t at = pos;
        for (std::size_t k = 0; at < m_text.size() && k < kMaxContinuationLines; ++k) {
            const std::size_t feed = m_text.find('\n', at);
            const std::size_t next = feed == std::string::npos ? m_text.size() : feed + 1;
            const std::string line = WithoutTrailingBlanks(LineContent(m_text.substr(at, next - at)));
            at = next;
            std::size_t entry = column;
            if (k > 0) {
                // The lines below keep the line's first characters, with blanks up to the
                // column; a line blank past them may stand between two entries.
                std::size_t kept = 0;
                if (!ColumnAt(line, target, kept, entry)) {
                    if (line.size() <= kept) continue;
                    break;
                }
                if (!std::all_of(line.begin() + static_cast<std::ptrdiff_t>(kept),
                                 line.begin() + static_cast<std::ptrdiff_t>(entry), IsBlankOrTab))
                    break;
            }
            if (line.size() <= entry || IsBlankOrTab(line[entry])) continue;
            // An empty description leaves the separator at the line's end.
            const std::size_t separator = (line + " ").find("  : ", entry);
            if (separator != std::string::npos && separator > entry)
                named.push_back(line.substr(entry, separator - entry));
        }
        std::vector<std::vector<std::string>> lists;
        for (std::size_t n = named.size(); n > 0; --n) lists.emplace_back(named.begin(), named.begin() + n);
        lists.emplace_back();
        return lists;
    }

    // Offers next every way in which the template line, with values for its
    // places, gives the text at pos, until next takes one.
    bool MatchLine(const std::string& line, std::size_t pos, const CommentValues& values, const Next& next) {
        const std::vector<Place> places = Places(line);
        if (places.empty()) {
            Alignment alignment;
            return Align(line, m_text, pos, nullptr, nullptr, false, m_engine.GetMeasure(), alignment) &&
                   next(alignment.consumed, values);
        }
        const std::size_t lineFeed = m_text.find('\n', pos);
        std::size_t end = lineFeed == std::string::npos ? m_text.size() : lineFeed;
        if (lineFeed != std::string::npos && end > pos && m_text[end - 1] == '\r') --end;
        const std::string textLine = m_text.substr(pos, end - pos);
        const std::string content = LineContent(line);
        // Nothing in front of the first macro moves.
        const std::string before = WithoutTrailingBlanks(content.substr(0, places[0].column));
        if (textLine.compare(0, before.size(), before) != 0) return false;

        // A value that goes on below its line has the lines below for room.
        std::size_t room = 0;
        std::size_t below = lineFeed == std::string::npos ? m_text.size() : lineFeed + 1;
        for (std::size_t k = 0; k < kMaxContinuationLines && below < m_text.size(); ++k) {
            const std::size_t feed = m_text.find('\n', below);
            const std::size_t stop = feed == std::string::npos ? m_text.size() : feed + 1;
            room += stop - below;
            below = stop;
        }
        m_linesLeft = LineCount(m_text, pos, kMaxContinuationLines + 1);

        std::vector<std::vector<Choice>> combos;
        std::vector<Choice> choices;
        // Today's values first, as they are: only they can hold a line break.
        bool allHinted = true;
        for (std::size_t j = 0; j < places.size(); ++j) {
            const bool known = ValueOf(values, places[j]) != nullptr || AppearsBefore(places, j);
            const bool hinted = m_hints.count(HintKey(places[j].kind, places[j].key)) != 0;
            allHinted = allHinted && (known || hinted);
            choices.push_back(Choice(known ? Choice::Kind::Known : Choice::Kind::Hint));
        }
        if (allHinted) combos.push_back(choices);
        choices.clear();
        Walk(places, content, textLine, values, 0, places[0].column, room, choices, combos);
        // Where blanks alone part two values, several readings can give the
        // same bytes; the one that takes today's texts where they stand is
        // taken first, so that a value that is today's is not read as part of
        // its neighbour (and written again as today's, without that part).
        const auto probedOverHint = [&](const std::vector<Choice>& combo) {
            std::size_t count = 0;
            for (std::size_t j = 0; j < places.size(); ++j) {
                const bool probed =
                    combo[j].kind == Choice::Kind::Probe || combo[j].kind == Choice::Kind::Range;
                if (probed && m_hints.count(HintKey(places[j].kind, places[j].key)) != 0) ++count;
            }
            return count;
        };
        std::stable_sort(combos.begin(), combos.end(),
                         [&](const std::vector<Choice>& a, const std::vector<Choice>& b) {
                             return probedOverHint(a) < probedOverHint(b);
                         });

        std::set<std::vector<std::size_t>> tried;
        for (const std::vector<Choice>& combo : combos) {
            if (combo.back().kind != Choice::Kind::Range) {
                if (TryCombo(line, places, combo, pos, values, tried, next)) return true;
            } else if (TryLengths(line, places, combo, pos, values, tried, next)) {
                return true;
            }
            if (m_engine.Spent()) return false;
        }
        return false;
    }

    // Proposes choices for the places from j on, reading the text line from s:
    // a value, with the blanks that fill it out, ends where the template's
    // text after it shows again. Only the last value of a line may go on
    // below it.
    void Walk(const std::vector<Place>& places, const std::string& content, const std::string& textLine,
              const CommentValues& values, std::size_t j, std::size_t s, std::size_t room,
              std::vector<Choice>& choices, std::vector<std::vector<Choice>>& combos) const {
        if (j == places.size()) {
            combos.push_back(choices);
            return;
        }
        const Place& place = places[j];
        // A stand-in's answer comes after its label, whose last blanks an
        // editor may have stripped with an empty answer.
        if (!place.label.empty()) {
            const std::size_t at = std::min(s, textLine.size());
            const std::string_view shown = std::string_view(textLine).substr(at, place.label.size());
            const std::string_view label = place.label;
            if (shown != label &&
                (shown.size() == label.size() || label.compare(0, shown.size(), shown) != 0 ||
                 !std::all_of(label.begin() + static_cast<std::ptrdiff_t>(shown.size()), label.end(),
                              IsBlankOrTab)))
                return;
            s += place.label.size();
        }
        const bool last = j + 1 == places.size();
        const std::size_t literalBegin = place.column + place.length;
        const std::size_t literalEnd = last ? content.size() : places[j + 1].column;
        const std::string literal = content.substr(literalBegin, literalEnd - literalBegin);
        std::string core = WithoutLeadingSpaces(literal);
        if (last) core = WithoutTrailingBlanks(core);

        std::vector<std::size_t> ends;
        if (last) {
            const auto coreEndsAt = [&](std::size_t lineEnd) {
                return lineEnd >= core.size() && lineEnd - core.size() >= std::min(s, textLine.size()) &&
                       textLine.compare(lineEnd - core.size(), core.size(), core) == 0;
            };
            if (coreEndsAt(textLine.size())) ends.push_back(textLine.size() - core.size());
            // The line may keep the blanks that the template has after it.
            const std::size_t blanksFrom = WithoutTrailingBlanks(textLine).size();
            if (!core.empty() && blanksFrom < textLine.size() && coreEndsAt(blanksFrom))
                ends.push_back(blanksFrom - core.size());
        } else if (!core.empty()) {
            for (std::size_t at = textLine.find(core, s);
                 at != std::string::npos && ends.size() < kMaxEndsTried; at = textLine.find(core, at + 1))
                ends.push_back(at);
            // The text line may end in the middle of it, where an editor stripped the blanks.
            const std::string stripped = WithoutTrailingBlanks(core);
            if (stripped.size() < core.size() && textLine.size() >= stripped.size() &&
                textLine.size() - stripped.size() >= std::min(s, textLine.size()) &&
                textLine.compare(textLine.size() - stripped.size(), stripped.size(), stripped) == 0)
                ends.push_back(textLine.size() - stripped.size());
        } else {
            // Only blanks, or nothing, between two macros: where the next word begins;
            // last, at once (an empty value that the layout pads out).
            for (std::size_t at = s; at <= textLine.size() && ends.size() < kMaxEndsTried; ++at) {
                if (literal.empty() || at == textLine.size() ||
                    (at > s && textLine[at - 1] == ' ' && textLine[at] != ' '))
                    ends.push_back(at);
            }
            if (!literal.empty() && s < textLine.size()) ends.push_back(s);
            EndsBeforeNext(places[j + 1], values, textLine, s, ends);
        }

        const bool known = ValueOf(values, place) != nullptr || AppearsBefore(places, j);
        for (std::size_t x : ends) {
            const std::size_t regionBegin = std::min(s, textLine.size());
            const std::size_t regionEnd = std::max(std::min(x, textLine.size()), regionBegin);
            // Lengths of probes: bytes, or where columns are counted, columns.
            const std::size_t trailing = TrailingBlanksAt(textLine, regionEnd, regionBegin);
            const std::size_t regionLength = Width(textLine.substr(regionBegin, regionEnd - regionBegin));
            const std::size_t valueLength = regionLength - trailing;
            const std::size_t nextStart = std::max(x, s) + core.size();
            const auto descend = [&](const Choice& choice) {
                choices.push_back(choice);
                Walk(places, content, textLine, values, j + 1, nextStart, room, choices, combos);
                choices.pop_back();
            };
            if (known) {
                descend(Choice(Choice::Kind::Known));
                continue;
            }
            if (IsDate(place)) {
                descend(Choice(Choice::Kind::Date));
                continue;
            }
            if (m_hints.count(HintKey(place.kind, place.key)) != 0) descend(Choice(Choice::Kind::Hint));
            // The blanks before the text that follows are the value's own only
            // where the value could not take them up: then the text keeps its
            // own leading blanks. Other trailing blanks give the same bytes.
            const std::size_t leading = literal.size() - WithoutLeadingSpaces(literal).size();
            std::set<std::size_t> lengths = {valueLength, regionLength};
            if (regionLength >= leading && regionLength - leading > valueLength)
                lengths.insert(regionLength - leading);
            if (!last) {
                for (std::size_t length : lengths) descend(Choice(Choice::Kind::Probe, length));
                continue;
            }
            // The last value may go on below: its first piece fills the region,
            // or pushed the text after it on, which keeps its leading blanks.
            const std::size_t firstPiece =
                std::max(valueLength, regionLength - std::min(leading, regionLength));
            Choice range{Choice::Kind::Range};
            range.lengths = lengths;
            range.wrapFrom = firstPiece + 1;
            range.wrapTo = regionLength + room;
            descend(range);
        }
    }

    // A value run on to the next one, with no blank between, ends where the
    // next one's text may begin: its value found above, today's, or a date
    // (the ends tried at every byte stop short of a long value).
    void EndsBeforeNext(const Place& next, const CommentValues& values, const std::string& textLine,
                        std::size_t s, std::vector<std::size_t>& ends) const {
        std::size_t added = 0;
        const auto add = [&](std::size_t at) {
            if (std::find(ends.begin(), ends.end(), at) == ends.end()) ends.push_back(at);
            ++added;
        };
        std::vector<std::string> texts;
        if (const std::string* known = ValueOf(values, next)) texts.push_back(*known);
        const auto hint = m_hints.find(HintKey(next.kind, next.key));
        if (hint != m_hints.end()) texts.push_back(hint->second);
        for (const std::string& text : texts) {
            if (text.empty()) continue;
            for (std::size_t at = textLine.find(text, s); at != std::string::npos && added < kMaxEndsTried;
                 at = textLine.find(text, at + 1))
                add(at);
        }
        if (!IsDate(next)) return;
        const std::size_t n = m_firstDayText.size();
        CalendarDate date;
        for (std::size_t at = s; at + n <= textLine.size() && added < kMaxEndsTried; ++at) {
            if (CFixedClock::Parse(textLine.substr(at, n), date)) add(at);
        }
    }

    // The last place's lengths, shortest first: of values that give the same
    // bytes the one without trailing blanks is taken.
    bool TryLengths(const std::string& line, const std::vector<Place>& places,
                    const std::vector<Choice>& combo, std::size_t pos, const CommentValues& values,
                    std::set<std::vector<std::size_t>>& tried, const Next& next) {
        const Choice& range = combo.back();
        std::vector<Choice> probes = combo;
        auto given = range.lengths.begin();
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
            probes.back() = Choice(Choice::Kind::Probe, length);
            bool hopeless = false;
            if (TryCombo(line, places, probes, pos, values, tried, next, &hopeless)) return true;
            if (hopeless || m_engine.Spent()) return false;
        }
        return false;
    }

    std::size_t Width(const std::string& text) const {
        if (m_engine.GetMeasure() == layout::Measure::Bytes) return text.size();
        return static_cast<std::size_t>(text::DisplayWidth(text).value);
    }

    // Where the line reaches the column, and the end of its first
    // kKeptPrefix characters (short of the column); false where the line
    // ends first or no character begins there.
    bool ColumnAt(const std::string& line, std::size_t target, std::size_t& kept, std::size_t& at) const {
        std::size_t width = 0;
        std::size_t characters = 0;
        at = 0;
        kept = 0;
        while (at < line.size() && width < target) {
            std::size_t bytes = 1;
            std::size_t columns = 1;
            if (m_engine.GetMeasure() == layout::Measure::DisplayColumns) {
                text::ColumnCount count;
                bytes = text::CharacterAt(line, at, count);
                columns = static_cast<std::size_t>(count.value);
            }
            at += bytes;
            width += columns;
            if (++characters <= static_cast<std::size_t>(layout::kKeptPrefix)) kept = at;
        }
        return width == target && at < line.size();
    }

    static bool AppearsBefore(const std::vector<Place>& places, std::size_t j) {
        for (std::size_t k = 0; k < j; ++k) {
            if (SamePlace(places[k], places[j])) return true;
        }
        return false;
    }

    // Lays the probes of the choices into the line, reads the values where
    // they came to stand, and offers them to next once the line expanded with
    // them gives the text. hopeless: no longer value can do: the probes took
    // more lines than are left, or a line before the last of them did not
    // align (a longer value only adds to the last lines).
    bool TryCombo(const std::string& line, const std::vector<Place>& places, const std::vector<Choice>& combo,
                  std::size_t pos, const CommentValues& values, std::set<std::vector<std::size_t>>& tried,
                  const Next& next, bool* hopeless = nullptr) {
        std::vector<std::size_t> signature;
        for (const Choice& choice : combo) {
            signature.push_back(static_cast<std::size_t>(choice.kind));
            signature.push_back(choice.length);
        }
        if (!tried.insert(signature).second) return false;
        bool light = false;
        if (TryProbes(line, places, combo, pos, values, next, false, hopeless ? &light : nullptr))
            return true;
        // Where columns are counted, a short value may still weigh the bytes
        // that send it through the line pass: the same columns, heavier.
        bool mayWeigh = false;
        for (std::size_t j = 0; j < places.size(); ++j) {
            mayWeigh =
                mayWeigh ||
                ((combo[j].kind == Choice::Kind::Probe || combo[j].kind == Choice::Kind::Range) &&
                 places[j].kind != PlaceKind::Prompt && combo[j].length < CMacroExpander::kWrapThreshold);
        }
        bool heavy = true;
        const bool found =
            mayWeigh && m_engine.GetMeasure() == layout::Measure::DisplayColumns &&
            TryProbes(line, places, combo, pos, values, next, true, hopeless ? &heavy : nullptr);
        if (hopeless) *hopeless = light && (heavy || !mayWeigh);
        return found;
    }

    bool TryProbes(const std::string& line, const std::vector<Place>& places,
                   const std::vector<Choice>& combo, std::size_t pos, const CommentValues& values,
                   const Next& next, bool heavy, bool* hopeless) {
        CommentValues probed = values;
        std::vector<int> probeOf(places.size(), -1);
        std::size_t probesUsed = 0;
        int dateProbe = -1;
        for (std::size_t j = 0; j < places.size(); ++j) {
            const Choice& choice = combo[j];
            const Place& place = places[j];
            std::string& value = ValuesOf(probed, place.kind)[place.key];
            switch (choice.kind) {
                case Choice::Kind::Known: break;
                case Choice::Kind::Hint: value = m_hints.at(HintKey(place.kind, place.key)); break;
                case Choice::Kind::Date:
                    if (dateProbe < 0) dateProbe = static_cast<int>(probesUsed++);
                    probeOf[j] = dateProbe;
                    break;
                case Choice::Kind::Probe:
                case Choice::Kind::Range:
                    if (probesUsed >= m_probes.Count()) return false;
                    probeOf[j] = static_cast<int>(probesUsed);
                    value.assign(choice.length, m_probes.Byte(probesUsed));
                    if (heavy && place.kind != PlaceKind::Prompt) {
                        const std::string one = m_probes.Heavy(probesUsed);
                        if (one.empty() || one.size() * choice.length < CMacroExpander::kWrapThreshold)
                            return false;
                        value.clear();
                        for (std::size_t k = 0; k < choice.length; ++k) value += one;
                    }
                    ++probesUsed;
                    break;
            }
        }
        if (probesUsed > m_probes.Count()) return false;
        if (dateProbe >= 0) probed.builtIns.erase(kDateName);

        std::string laid;
        if (!m_engine.Expand(line, probed, dateProbe >= 0 ? &kFirstProbeDay : nullptr, laid)) return false;
        if (dateProbe >= 0 &&
            !MarkDates(line, probed, m_probes.Byte(static_cast<std::size_t>(dateProbe)), laid))
            return false;
        const std::size_t laidLines = LineCount(laid, 0, m_linesLeft + 1);
        if (hopeless && laidLines > m_linesLeft) *hopeless = true;

        std::vector<std::string> readings(m_probes.Count());
        Alignment alignment;
        if (!Align(laid, m_text, pos, &m_probes, &readings, m_readStripped, m_engine.GetMeasure(),
                   alignment)) {
            m_sawStripped = m_sawStripped || alignment.stripped;
            if (hopeless && alignment.failedLine + 1 < laidLines) *hopeless = true;
            return false;
        }

        CommentValues found = values;
        for (std::size_t j = 0; j < places.size(); ++j) {
            const Place& place = places[j];
            std::string& value = ValuesOf(found, place.kind)[place.key];
            if (combo[j].kind == Choice::Kind::Hint) value = m_hints.at(HintKey(place.kind, place.key));
            if (probeOf[j] < 0) continue;
            std::size_t occurrences = 0;
            for (const Place& other : places) occurrences += SamePlace(other, place) ? 1 : 0;
            if (!ValueOfReading(readings[static_cast<std::size_t>(probeOf[j])], occurrences, value))
                return false;
        }

        std::string expanded;
        if (!m_engine.Expand(line, found, nullptr, expanded) ||
            !Align(expanded, m_text, pos, nullptr, nullptr, false, m_engine.GetMeasure(), alignment))
            return false;
        // The lines after this one match their own lines left; this line's
        // next lengths need its own again.
        const std::size_t linesLeft = m_linesLeft;
        const bool taken = next(alignment.consumed, found);
        m_linesLeft = linesLeft;
        return taken;
    }

    // Expanded once more with another day, the date's characters show as the
    // ones that changed; they become the date's probe byte.
    bool MarkDates(const std::string& line, const CommentValues& probed, char probe, std::string& laid) {
        std::string other;
        if (!m_engine.Expand(line, probed, &kSecondProbeDay, other) || other.size() != laid.size())
            return false;
        const std::size_t n = m_firstDayText.size();
        for (std::size_t i = 0; i < laid.size();) {
            if (laid.compare(i, n, m_firstDayText) == 0 && other.compare(i, n, m_secondDayText) == 0) {
                for (std::size_t k = 0; k < n; ++k) laid[i + k] = probe;
                i += n;
            } else if (laid[i] != other[i]) {
                return false;
            } else {
                ++i;
            }
        }
        return true;
    }

    const std::string& m_text;
    bool m_whole;
    const std::vector<std::string>& m_userNames;
    const std::map<std::string, std::string>& m_hints;
    CheckEngine& m_engine;
    const Probes& m_probes;
    std::string m_firstDayText;
    std::string m_secondDayText;
    std::vector<std::string> m_lines;
    std::vector<LineState> m_states;
    std::vector<bool> m_isLiteral;
    std::vector<std::vector<std::size_t>> m_literalAt;  // where in the text each line without macros stands
    // The places of the lines from each line on.
    std::vector<std::set<std::pair<PlaceKind, std::string>>> m_keysFrom;
    std::set<std::tuple<std::size_t, std::size_t, std::string>> m_failed;
    std::size_t m_linesLeft = 0;
    // While the argument lines are matched: the template laid with them,
    // the arguments they stand for and their prompts.
    std::unique_ptr<arglist::ArgumentLines> m_laid;
    std::vector<std::string> m_arguments;
    std::set<std::string> m_argumentPrompts;
    int m_variant = 0;
    bool m_readStripped = false;
    bool m_sawStripped = false;
    // Lines that ask a prompt may be missing from the comment (the template gained them).
    bool m_gainedLines = false;
    RecognisedComment* m_comment = nullptr;
};

}  // namespace

CCommentRecogniser::CCommentRecogniser(std::vector<std::string> macroNames,
                                       std::vector<std::string> macroValues)
    : m_macroNames(std::move(macroNames)), m_macroValues(std::move(macroValues)) {}

void CCommentRecogniser::SetHostHints(std::string documentName, std::string documentFullName,
                                      std::string selection, std::string projectName) {
    m_documentName = std::move(documentName);
    m_documentFullName = std::move(documentFullName);
    m_selection = std::move(selection);
    m_projectName = std::move(projectName);
}

bool CCommentRecogniser::Recognise(const std::string& templateText, const std::string& text, PromptMode mode,
                                   RecognisedComment& comment) const {
    return Find(templateText, text, mode, false, comment);
}

bool CCommentRecogniser::RecogniseWhole(const std::string& templateText, const std::string& text,
                                        PromptMode mode, RecognisedComment& comment) const {
    return Find(templateText, text, mode, true, comment);
}

bool CCommentRecogniser::Find(const std::string& templateText, const std::string& text, PromptMode mode,
                              bool whole, RecognisedComment& comment) const {
    std::map<std::string, std::string> hints;
    for (std::size_t i = 0; i < m_macroNames.size() && i < m_macroValues.size(); ++i)
        hints.emplace(Search::HintKey(PlaceKind::User, m_macroNames[i]), m_macroValues[i]);
    const std::vector<std::string>& builtIns = CMacroExpander::BuiltInNames();
    const std::string hostHints[] = {m_documentName, m_documentFullName, m_selection, m_projectName};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!hostHints[i].empty())
            hints.emplace(Search::HintKey(PlaceKind::BuiltIn, builtIns[i]), hostHints[i]);
    }
    CheckEngine engine(m_macroNames, mode, m_measure);
    Probes probes(templateText, text);
    if (m_measure == layout::Measure::DisplayColumns) probes.FindHeavy(templateText, text);
    Search search(text, whole, m_macroNames, hints, engine, probes);
    return search.Run(templateText, comment);
}
