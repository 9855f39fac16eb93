#include "comments/CCommentSearch.h"

#include <algorithm>
#include <iterator>

#include "text/TextOps.h"
#include "comments/CAligner.h"
#include "comments/CCheckEngine.h"
#include "comments/CommentLines.h"
#include "macros/LineLayout.h"

namespace recognition {

namespace {

// The checks a search for the longest reading spends on after it found one.
constexpr int kLongerChecks = 2000;

// How many lines of the text are read for the arguments that a function comment names.
constexpr std::size_t kMaxArgumentLines = 256;

}  // namespace

CCommentSearch::CCommentSearch(const std::string& templateText, const std::string& text,
                               const std::vector<std::string>& userNames,
                               const std::map<std::string, std::string>& hints,
                               const std::vector<std::string>& arguments, CCheckEngine& engine,
                               const CProbes& probes)
    : m_template(text::LinesOf(templateText)),
      m_text(text),
      m_userNames(userNames),
      m_context{text, hints, arguments, engine, probes, std::string(), std::string()},
      m_matcher(m_context) {
    engine.Expand(kDateName, CommentValues(), &kFirstProbeDay, m_context.firstDayText);
    engine.Expand(kDateName, CommentValues(), &kSecondProbeDay, m_context.secondDayText);
}

bool CCommentSearch::Read(std::size_t start, const ReadingEnd& end, RecognisedComment& comment) {
    if (std::all_of(m_template.begin(), m_template.end(), IsBlankLine) || start > m_text.size()) return false;
    m_lines = m_template;
    m_laid.reset();
    m_arguments.clear();
    m_argumentPrompts.clear();
    m_context.engine.SetStandIns(nullptr);
    if (!MayStartAt(start)) return false;
    Prepare();
    m_start = start;
    m_end = end;
    m_comment = &comment;
    if (!Passes(CommentValues())) return false;
    PreferTodaysTexts();
    return true;
}

bool CCommentSearch::Passes(const CommentValues& given) {
    m_matcher.ForgetStripped();
    // A reading that takes every blank first: blanks an editor stripped are
    // looked for only where a line failed where they would be, first those of
    // the template's text, then those inside the values too.
    m_stripped = Stripped::None;
    for (const Stripped stripped : {Stripped::None, Stripped::Template, Stripped::Values}) {
        if (stripped != Stripped::None && !m_matcher.SawStripped()) break;
        m_stripped = stripped;
        m_matcher.SetStripped(stripped);
        if (!Pass(true, given)) continue;
        if (m_comment->newLines == 0) return true;
        // A reading that failed on a line below took it for one that the
        // template gained; another may match it, and must be taken (the line
        // would stay below the comment written again), as the longest where
        // it is as long: the search for it gets a budget of its own, which
        // the reading found first would have cut short. A function comment
        // is looked for again with the arguments found.
        const RecognisedComment gained = *m_comment;
        if (Pass(false, given) && (!m_end.longest || m_comment->length >= gained.length)) return true;
        *m_comment = gained;
        return true;
    }
    return false;
}

// Of readings that give the same bytes, the one that takes today's texts where
// they stand: a value found that holds today's text and more, or only part of
// it, may be today's, the rest being its neighbour's (which it would lose, or
// gain, written again as today's).
void CCommentSearch::PreferTodaysTexts() {
    CommentValues todays;
    bool any = false;
    for (const PlaceKind kind : {PlaceKind::BuiltIn, PlaceKind::User}) {
        for (const auto& found : ValuesOf(m_comment->values, kind)) {
            const auto hint = m_context.hints.find(HintKey(kind, found.first));
            if (hint == m_context.hints.end() || hint->second.empty() || found.second == hint->second ||
                (found.second.find(hint->second) == std::string::npos &&
                 hint->second.find(found.second) == std::string::npos))
                continue;
            ValuesOf(todays, kind)[found.first] = hint->second;
            any = true;
        }
    }
    if (!any) return;
    const RecognisedComment first = *m_comment;
    const ReadingEnd end = m_end;
    m_end = ReadingEnd{false, m_start + first.length};
    if (!Passes(todays)) *m_comment = first;
    m_end = end;
}

// Whether a line that may come first in a comment begins the text's line at
// start as it must: the text in front of its first macro, or the whole line
// where it has none. The lines before it may be missing: blank lines at the
// start, and lines that ask a prompt.
bool CCommentSearch::MayStartAt(std::size_t start) const {
    // With its CR: a CR of the template's line that a value empties out ends the line with its LF.
    const std::size_t feed = m_text.find('\n', start);
    const std::string textLine =
        m_text.substr(start, (feed == std::string::npos ? m_text.size() : feed) - start);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        const std::vector<Place> places = Places(line);
        const std::size_t tag = line.find(arglist::kArgumentTag);
        if (places.empty() && tag == std::string::npos) {
            Alignment alignment;
            if (Align(line, m_text, start, m_context.engine.GetMeasure(), alignment)) return true;
        } else {
            const std::size_t first = std::min(places.empty() ? tag : places[0].column, tag);
            const std::string before = WithoutTrailingBlanks(LineContent(line).substr(0, first));
            if (textLine.compare(0, before.size(), before) == 0) return true;
        }
        const bool asks = std::any_of(places.begin(), places.end(),
                                      [](const Place& place) { return place.kind == PlaceKind::Prompt; });
        if (!asks && !IsBlankLine(line)) return false;
    }
    return false;
}

// One search from the template's first line; lines that ask a prompt may be
// missing from the comment where gainedLines allows.
bool CCommentSearch::Pass(bool gainedLines, const CommentValues& given) {
    m_gainedLines = gainedLines;
    m_context.engine.RenewBudget();
    m_failed.clear();
    m_states.assign(m_lines.size(), LineState::Matched);
    m_newRuns.clear();
    m_found = false;
    CommentValues values = given;
    MatchFrom(0, m_start, values);
    return m_found;
}

// What the search keeps of the template lines: the places each line and those
// below it have, and where the lines without macros stand in the text.
void CCommentSearch::Prepare() {
    // The first and last line of each place; a place spans the lines between.
    std::map<std::pair<PlaceKind, std::string>, std::pair<std::size_t, std::size_t>> span;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        for (const Place& place : Places(m_lines[i])) {
            const auto inserted = span.insert({{place.kind, place.key}, {i, i}});
            inserted.first->second.second = i;
        }
    }
    m_keysAcross.assign(m_lines.size() + 1, {});
    for (const auto& key : span) {
        for (std::size_t i = key.second.first + 1; i <= key.second.second; ++i)
            m_keysAcross[i].push_back(key.first);
    }
    IndexLiteralLines();
    IndexOpenings();
}

// A line with a prompt that no argument line stands for, and without the
// argument tag, is taken for new where it fails (the template gained it); it
// fails at once where the text in front of its first macro does not begin
// the text's line.
void CCommentSearch::IndexOpenings() {
    m_nextFixed.assign(m_lines.size() + 1, m_lines.size());
    m_openings.clear();
    m_openingsAt.clear();
    for (std::size_t i = m_lines.size(); i-- > 0;) {
        const std::vector<Place> places = Places(m_lines[i]);
        const auto isPrompt = [](const Place& place) { return place.kind == PlaceKind::Prompt; };
        const bool asksNew = std::any_of(places.begin(), places.end(), isPrompt) &&
                             std::none_of(places.begin(), places.end(), [&](const Place& place) {
                                 return isPrompt(place) && m_argumentPrompts.count(place.key) != 0;
                             });
        if (!asksNew || m_lines[i].find(arglist::kArgumentTag) != std::string::npos) {
            m_nextFixed[i] = i;
            continue;
        }
        m_nextFixed[i] = m_nextFixed[i + 1];
        const std::string before = WithoutTrailingBlanks(LineContent(m_lines[i]).substr(0, places[0].column));
        m_openings[before.size()][before].push_back(i);
    }
    for (auto& byLength : m_openings) {
        for (auto& lines : byLength.second) std::reverse(lines.second.begin(), lines.second.end());
    }
}

// The first line from i on that, lines that ask a prompt missing where the
// template gained them, may not fail at pos at once and be taken for new.
std::size_t CCommentSearch::NextTried(std::size_t i, std::size_t pos) {
    if (!m_gainedLines || i >= m_lines.size()) return i;
    auto known = m_openingsAt.find(pos);
    if (known == m_openingsAt.end()) {
        std::vector<std::size_t> lines;
        for (const auto& byLength : m_openings) {
            if (byLength.first > m_text.size() - pos) break;
            const auto found = byLength.second.find(m_text.substr(pos, byLength.first));
            if (found != byLength.second.end())
                lines.insert(lines.end(), found->second.begin(), found->second.end());
        }
        std::sort(lines.begin(), lines.end());
        known = m_openingsAt.emplace(pos, std::move(lines)).first;
    }
    const auto opening = std::lower_bound(known->second.begin(), known->second.end(), i);
    return std::min(m_nextFixed[i], opening == known->second.end() ? m_lines.size() : *opening);
}

std::vector<Place> CCommentSearch::Places(const std::string& line) const {
    return FindPlaces(line, m_userNames, m_laid ? &m_laid->labelledPrompts : nullptr);
}

bool CCommentSearch::MatchFrom(std::size_t i, std::size_t pos, CommentValues& values) {
    if (m_context.engine.Spent() || !LongerPossible(pos)) return false;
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

    const bool found = m_matcher.Match(m_lines[i], Places(m_lines[i]), pos, values,
                                       [&](std::size_t consumed, CommentValues& next) {
                                           m_states[i] = LineState::Matched;
                                           return MatchFrom(i + 1, pos + consumed, next);
                                       });
    if (found) return true;
    const LineState skip = SkipAs(i, pos);
    if (skip != LineState::Matched) {
        m_states[i] = skip;
        // The lines below that cannot begin here are taken for new with it.
        const std::size_t next = skip == LineState::New ? NextTried(i + 1, pos) : i + 1;
        if (next > i + 1) m_newRuns.emplace_back(i + 1, next);
        const bool below = MatchFrom(next, pos, values);
        if (next > i + 1) m_newRuns.pop_back();
        if (below) return true;
        m_states[i] = LineState::Matched;
    }
    m_failed.insert(state);
    return false;
}

// A template line without macros comes out as it is: where each such line
// (but a blank one) stands in the text.
void CCommentSearch::IndexLiteralLines() {
    m_literalAt.assign(m_lines.size(), {});
    m_isLiteral.clear();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // The argument tag's line becomes the argument lines.
        m_isLiteral.push_back(!IsBlankLine(m_lines[i]) && Places(m_lines[i]).empty() &&
                              m_lines[i].find(arglist::kArgumentTag) == std::string::npos);
        if (m_isLiteral.back()) m_literalAt[i] = LiteralAt(m_lines[i]);
    }
    // Taken from the last line up: a line without macros stands at its
    // latest place before the latest of the lines below it.
    m_literalLatest.assign(m_lines.size() + 1, m_text.size() + 1);
    m_literalFit.assign(m_lines.size() + 1, true);
    for (std::size_t i = m_lines.size(); i-- > 0;) {
        m_literalLatest[i] = m_literalLatest[i + 1];
        m_literalFit[i] = m_literalFit[i + 1];
        if (!m_isLiteral[i] || !m_literalFit[i]) continue;
        const std::vector<std::size_t>& at = m_literalAt[i];
        const auto below = std::lower_bound(at.begin(), at.end(), m_literalLatest[i + 1]);
        m_literalFit[i] = below != at.begin();
        if (m_literalFit[i]) m_literalLatest[i] = *std::prev(below);
    }
}

const std::vector<std::size_t>& CCommentSearch::LiteralAt(const std::string& line) {
    const auto known = m_literalCache.find(line);
    if (known != m_literalCache.end()) return known->second;
    std::vector<std::size_t>& at = m_literalCache[line];
    for (std::size_t begin = 0; begin < m_text.size();) {
        Alignment alignment;
        if (Align(line, m_text, begin, m_context.engine.GetMeasure(), alignment)) at.push_back(begin);
        const std::size_t feed = m_text.find('\n', begin);
        begin = feed == std::string::npos ? m_text.size() : feed + 1;
    }
    return at;
}

// The template's lines without macros from i on stand in the text from pos on, in their order.
bool CCommentSearch::LiteralLinesAhead(std::size_t i, std::size_t pos) const {
    return m_literalFit[i] && pos <= m_literalLatest[i];
}

// Once a reading is found, whether one that ends later may be found from
// pos: a template whose last line has no macros ends where that line stands,
// so a longer reading needs it once more below the one found.
bool CCommentSearch::LongerPossible(std::size_t pos) const {
    if (!m_found || !m_end.longest || m_lines.empty() || !m_isLiteral.back()) return true;
    const std::vector<std::size_t>& at = m_literalAt.back();
    return std::lower_bound(at.begin(), at.end(), std::max(pos, m_start + m_comment->length)) != at.end();
}

// The values found above line i that the lines from i on can see.
std::string CCommentSearch::Signature(std::size_t i, const CommentValues& values) const {
    std::string signature = std::to_string(m_variant) + '\0';
    for (const auto& key : m_keysAcross[i]) {
        const std::map<std::string, std::string>& map = ValuesOf(values, key.first);
        const auto found = map.find(key.second);
        signature += found == map.end() ? std::string("\1") : found->second;
        signature += '\0';
    }
    return signature;
}

// A blank line at the start of the template, before anything matched, may be
// missing; so may a line that asks a prompt (the template gained it).
CCommentSearch::LineState CCommentSearch::SkipAs(std::size_t i, std::size_t pos) const {
    if (pos == m_start && IsBlankLine(m_lines[i]) && m_newRuns.empty() &&
        std::all_of(m_states.begin(), m_states.begin() + static_cast<std::ptrdiff_t>(i),
                    [](LineState s) { return s == LineState::DroppedLeading; }))
        return LineState::DroppedLeading;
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

// The whole template, as far as the comment has its lines, is expanded again
// with the values found and must give the text byte for byte.
bool CCommentSearch::Finish(std::size_t pos, const CommentValues& values) {
    if (!m_end.longest && pos != m_end.at) return false;
    // Shorter than the reading found: never taken over it.
    if (m_found && m_end.longest && pos - m_start < m_comment->length) return false;
    RecognisedComment comment;
    std::string matched;
    bool lineMatched = false;
    bool placeMatched = false;
    std::vector<LineState> states = m_states;
    for (const auto& run : m_newRuns)
        std::fill(states.begin() + static_cast<std::ptrdiff_t>(run.first),
                  states.begin() + static_cast<std::ptrdiff_t>(run.second), LineState::New);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::vector<Place> places = Places(m_lines[i]);
        switch (states[i]) {
            case LineState::Matched:
                matched += m_lines[i];
                lineMatched = lineMatched || !IsBlankLine(m_lines[i]);
                placeMatched = placeMatched || !places.empty();
                break;
            case LineState::DroppedLeading: ++comment.droppedLeadingLines; break;
            case LineState::New:
                ++comment.newLines;
                for (const Place& place : places) {
                    std::vector<std::string>& prompts = comment.newPrompts;
                    if (place.kind == PlaceKind::Prompt && values.answers.count(place.key) == 0 &&
                        std::find(prompts.begin(), prompts.end(), place.key) == prompts.end())
                        prompts.push_back(place.key);
                }
                break;
        }
    }
    // Lines missing from a comment are taken for new only where others gave values.
    if (!lineMatched || (comment.newLines > 0 && !placeMatched) || !Takes(pos, comment)) return false;
    if (!ExpandsToText(matched, pos, values, comment)) return false;
    // The longest is looked for on.
    return !m_end.longest;
}

// Whether a reading that ends at pos would be taken over the one found.
bool CCommentSearch::Takes(std::size_t pos, const RecognisedComment& comment) const {
    if (!m_found || !m_end.longest) return true;
    const std::size_t length = pos - m_start;
    return length > m_comment->length ||
           (length == m_comment->length && comment.newLines < m_comment->newLines);
}

bool CCommentSearch::ExpandsToText(const std::string& matched, std::size_t pos, const CommentValues& values,
                                   RecognisedComment& comment) {
    std::string expanded;
    Alignment alignment;
    if (!m_context.engine.Expand(matched, values, nullptr, expanded) ||
        !Align(expanded, m_text, m_start, m_context.engine.GetMeasure(), alignment, m_stripped) ||
        alignment.consumed != pos - m_start)
        return false;
    comment.length = pos - m_start;
    comment.values = values;
    if (alignment.crLf > 0 && alignment.lf == 0) comment.lineEnd = "\r\n";
    if (alignment.lf > 0 && alignment.crLf == 0) comment.lineEnd = "\n";
    if (comment.lineEnd.empty()) {
        for (char end : alignment.lineEnds) comment.lineEnds.push_back(end == 'c' ? "\r\n" : "\n");
    }
    comment.blanksStripped = alignment.stripped;
    comment.finalLineEndMissing = alignment.finalLineEndMissing;
    for (const std::string& argument : m_arguments) {
        const auto description = values.answers.find(arglist::PromptTextFor(argument));
        comment.arguments.push_back(
            {argument, description == values.answers.end() ? std::string() : description->second});
    }
    *m_comment = std::move(comment);
    // A longer reading mostly differs in the lines found last, which the
    // search tries again first: it is looked for a while, not without end.
    if (!m_found && m_end.longest) m_context.engine.LimitBudget(kLongerChecks);
    m_found = true;
    if (!LongerPossible(m_start)) m_context.engine.LimitBudget(0);
    return true;
}

// The line with the argument tag: for each list of arguments that the text's
// argument lines may name, the template laid with them by the engine, matched
// from that line on.
bool CCommentSearch::MatchArguments(std::size_t i, std::size_t pos, CommentValues& values) {
    // Moved, not copied: the callers up the stack match lines they hold by
    // reference, which must stay where they are.
    std::vector<std::string> template_ = std::move(m_lines);
    const std::vector<LineState> states = m_states;
    std::string templateText;
    for (const std::string& line : template_) templateText += line;
    for (const std::vector<std::string>& arguments : ProposeArguments(template_[i], pos)) {
        if (MatchWithArguments(templateText, arguments, i, pos, values)) return true;
        if (m_context.engine.Spent()) break;
    }
    m_context.engine.SetStandIns(nullptr);
    m_laid.reset();
    m_arguments.clear();
    m_argumentPrompts.clear();
    m_lines = std::move(template_);
    m_states = states;
    Prepare();
    return false;
}

bool CCommentSearch::MatchWithArguments(const std::string& templateText,
                                        const std::vector<std::string>& arguments, std::size_t i,
                                        std::size_t pos, CommentValues& values) {
    auto laid = std::make_unique<arglist::ArgumentLines>();
    if (!m_context.engine.Lay(templateText, arguments, *laid)) return false;
    m_laid = std::move(laid);
    m_context.engine.SetStandIns(&m_laid->labelledPrompts);
    m_arguments = arguments;
    m_argumentPrompts.clear();
    for (const std::string& argument : arguments) m_argumentPrompts.insert(arglist::PromptTextFor(argument));
    ++m_variant;
    m_lines = text::LinesOf(m_laid->text);
    m_states.resize(m_lines.size(), LineState::Matched);
    Prepare();
    return MatchFrom(i, pos, values);
}

// The argument texts that the lines of the text from pos on show at the tag's
// column, "A  : description" each: every one of them, then fewer, then none
// (the line says None). Where places stand in front of the tag on its line,
// their values move the first entry: each start up to a separator is tried.
std::vector<std::vector<std::string>> CCommentSearch::ProposeArguments(const std::string& tagLine,
                                                                       std::size_t pos) const {
    const std::size_t column = tagLine.find(arglist::kArgumentTag);
    const std::size_t feed = m_text.find('\n', pos);
    const std::size_t next = feed == std::string::npos ? m_text.size() : feed + 1;
    const std::string first = WithoutTrailingBlanks(LineContent(m_text.substr(pos, next - pos)));
    std::size_t beforeBlank = static_cast<std::size_t>(-1);
    const std::vector<std::string> below =
        ArgumentsBelow(next, Width(tagLine.substr(0, column), m_context.engine.GetMeasure()), beforeBlank);
    std::vector<std::size_t> starts = {column};
    const std::vector<Place> places = Places(tagLine);
    if (!places.empty() && places[0].column < column) {
        starts.clear();
        const std::size_t lastSeparator = (first + " ").rfind("  : ");
        for (std::size_t at = places[0].column; lastSeparator != std::string::npos && at < lastSeparator;
             ++at)
            starts.push_back(at);
    }
    std::vector<std::vector<std::string>> lists;
    for (std::size_t start : starts) {
        std::vector<std::string> named;
        if (first.size() > start && !IsBlankOrTab(first[start])) {
            const std::size_t separator = (first + " ").find("  : ", start);
            if (separator != std::string::npos && separator > start)
                named.push_back(first.substr(start, separator - start));
        }
        const std::size_t upToBlank = std::min(below.size(), beforeBlank) + named.size();
        named.insert(named.end(), below.begin(), below.end());
        // Those up to the blank line after the list first: another list of
        // the template may follow it.
        if (upToBlank > 0 && upToBlank < named.size())
            lists.emplace_back(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(upToBlank));
        for (std::size_t n = named.size(); n > 0; --n) {
            std::vector<std::string> list(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(n));
            if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(std::move(list));
        }
    }
    TodaysArgumentsFirst(lists);
    lists.emplace_back();
    return lists;
}

// Where a value before the tag on its line may end in more than one place,
// the text reads as more than one list, each giving the same bytes: the list
// of today's declaration first, then those that name only its arguments (the
// declaration lost some since), so that the update keeps what was written.
void CCommentSearch::TodaysArgumentsFirst(std::vector<std::vector<std::string>>& lists) const {
    const std::vector<std::string>& today = m_context.arguments;
    if (today.empty()) return;
    const auto rank = [&today](const std::vector<std::string>& list) {
        if (list == today) return 0;
        const bool named = std::all_of(list.begin(), list.end(), [&today](const std::string& argument) {
            return std::find(today.begin(), today.end(), argument) != today.end();
        });
        return named ? 1 : 2;
    };
    std::stable_sort(lists.begin(), lists.end(),
                     [&rank](const std::vector<std::string>& a, const std::vector<std::string>& b) {
                         return rank(a) < rank(b);
                     });
}

// The entries of the lines below the tag's: the lines keep the line's first
// characters, with blanks up to the tag's column (target, counted as the
// engine counts); a line blank past them may stand between two entries.
// beforeBlank: how many come before the first line blank at the column.
std::vector<std::string> CCommentSearch::ArgumentsBelow(std::size_t at, std::size_t target,
                                                        std::size_t& beforeBlank) const {
    const layout::Measure measure = m_context.engine.GetMeasure();
    std::vector<std::string> named;
    for (std::size_t k = 1; at < m_text.size() && k < kMaxArgumentLines; ++k) {
        const std::size_t feed = m_text.find('\n', at);
        const std::size_t next = feed == std::string::npos ? m_text.size() : feed + 1;
        const std::string line = WithoutTrailingBlanks(LineContent(m_text.substr(at, next - at)));
        at = next;
        std::size_t kept = 0;
        std::size_t entry = 0;
        if (!ColumnAt(line, target, measure, kept, entry)) {
            if (line.size() <= kept) continue;
            break;
        }
        if (!std::all_of(line.begin() + static_cast<std::ptrdiff_t>(kept),
                         line.begin() + static_cast<std::ptrdiff_t>(entry), IsBlankOrTab))
            break;
        if (line.size() <= entry || IsBlankOrTab(line[entry])) {
            // The blank line that the engine puts after the list.
            if ((line + " ").find("  : ", entry) == std::string::npos)
                beforeBlank = std::min(beforeBlank, named.size());
            continue;
        }
        // An empty description leaves the separator at the line's end.
        const std::size_t separator = (line + " ").find("  : ", entry);
        if (separator != std::string::npos && separator > entry)
            named.push_back(line.substr(entry, separator - entry));
    }
    return named;
}

}  // namespace recognition
