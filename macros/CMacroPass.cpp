#include "macros/CMacroPass.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "macros/CMacroNames.h"
#include "macros/LineLayout.h"
#include "text/TextOps.h"

namespace {

bool HasDollar(const std::string& text, std::size_t begin, std::size_t end) {
    return begin < end && std::memchr(text.data() + begin, '$', end - begin) != nullptr;
}

std::size_t SpacesAt(const std::string& text, std::size_t at, std::size_t end, std::size_t most) {
    std::size_t spaces = 0;
    while (spaces < most && at + spaces < end && text[at + spaces] == ' ') ++spaces;
    return spaces;
}

void InsertSorted(std::vector<int>& list, int value) {
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value) list.insert(at, value);
}

}  // namespace

CMacroPass::CMacroPass(const std::vector<MacroDefinition>& macros, const CMacroNames& names)
    : m_macros(macros), m_names(names), m_clean(macros.size()) {
    for (std::size_t i = 0; i < macros.size(); ++i)
        m_clean[i] = macros[i].value.find_first_of("$\n") == std::string_view::npos;
}

std::string CMacroPass::Run(const std::string& text) {
    if (m_names.GetSearch().IsEmpty()) return text;
    if (m_names.AnyHoldsLineFeed()) return RunOverWholeText(text);

    m_out.clear();
    m_out.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;  // the text before it is in the output
    std::size_t lineBegin = 0;
    std::size_t lineEnd = 0;
    bool settled = true;
    const auto flushLine = [&] {
        m_out.append(text, copied, lineBegin - copied);
        if (IsSimple(text, lineBegin, lineEnd)) {
            PutInPlace(text, lineBegin, lineEnd);
        } else if (!PutInOrder(text, lineBegin, lineEnd)) {
            return false;
        }
        copied = lineEnd;
        m_lineMatches.clear();
        m_lineOverlapped = false;
        return true;
    };
    m_lineMatches.clear();
    m_lineOverlapped = false;
    m_names.GetSearch().ForEachLongestMatch(text, [&](const CNameSearch::Match& match, bool overlapped) {
        if (!m_lineMatches.empty() && match.begin >= lineEnd && !flushLine()) return settled = false;
        if (m_lineMatches.empty()) {
            lineBegin = copied;
            for (std::size_t p = match.begin; p > copied; --p) {
                if (text[p - 1] != '\n') continue;
                lineBegin = p;
                break;
            }
            const std::size_t lineFeed = text.find('\n', match.begin);
            lineEnd = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
        }
        m_lineMatches.push_back(match);
        m_lineOverlapped = m_lineOverlapped || overlapped;
        return true;
    });
    if (settled && !m_lineMatches.empty()) settled = flushLine();
    if (!settled) return RunOverWholeText(text);
    m_out.append(text, copied, std::string::npos);
    return std::move(m_out);
}

// Whether the line's macros can be put in as they are found: see the header.
bool CMacroPass::IsSimple(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) const {
    if (m_lineOverlapped || !m_names.AreDollarDelimited()) return false;
    const std::size_t reach = m_names.GetLongestName();
    for (std::size_t k = 0; k < m_lineMatches.size(); ++k) {
        const CNameSearch::Match& match = m_lineMatches[k];
        if (!m_clean[static_cast<std::size_t>(match.id)]) return false;
        const std::size_t leftBegin = match.begin - std::min(reach, match.begin - lineBegin);
        if (HasDollar(text, leftBegin, match.begin) &&
            HasDollar(text, match.end, std::min(lineEnd, match.end + reach)))
            return false;
        const MacroDefinition& macro = m_macros[static_cast<std::size_t>(match.id)];
        if (macro.kind == MacroKind::InLines) {
            // Alone on its line, and continuation lines that keep no "$".
            const std::size_t length = lineEnd - lineBegin;
            if (m_lineMatches.size() != 1 ||
                HasDollar(text, lineBegin, lineBegin + std::min<std::size_t>(length, layout::kKeptPrefix)) ||
                HasDollar(text, lineEnd - std::min<std::size_t>(length, layout::kRightMargin), lineEnd))
                return false;
        }
        if (macro.kind == MacroKind::Plain || macro.value.size() <= macro.name.size()) continue;
        const std::size_t needed = macro.value.size() - macro.name.size();
        const std::size_t spaces = SpacesAt(text, match.end, lineEnd, needed);
        if (spaces < needed && k + 1 < m_lineMatches.size() &&
            m_lineMatches[k + 1].begin == match.end + spaces)
            return false;
    }
    return true;
}

void CMacroPass::PutInPlace(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) {
    const CNameSearch::Match& lone = m_lineMatches.front();
    if (m_macros[static_cast<std::size_t>(lone.id)].kind == MacroKind::InLines)
        return LayInPlace(text, lineBegin, lineEnd);
    std::size_t done = lineBegin;
    for (const CNameSearch::Match& match : m_lineMatches) {
        const MacroDefinition& macro = m_macros[static_cast<std::size_t>(match.id)];
        m_out.append(text, done, match.begin - done);
        if (macro.kind == MacroKind::Padded) {
            done = AppendPadded(m_out, text, match, macro.value, lineEnd);
        } else {
            m_out += macro.value;
            done = match.end;
        }
    }
    m_out.append(text, done, lineEnd - done);
}

// The value put in padded where the match stands; returns where the text goes on.
std::size_t CMacroPass::AppendPadded(std::string& out, const std::string& text,
                                     const CNameSearch::Match& match, std::string_view value,
                                     std::size_t lineEnd) {
    const std::size_t nameLength = match.end - match.begin;
    out += value;
    if (value.size() < nameLength) {
        out.append(nameLength - value.size(), ' ');
    } else if (value.size() > nameLength) {
        const std::size_t needed = value.size() - nameLength;
        if (SpacesAt(text, match.end, lineEnd, needed) == needed) return match.end + needed;
    }
    return match.end;
}

// The line pass for the one long value of the line: its first piece padded
// into the line, the others on continuation lines below it, as
// layout::ReplaceInLines lays them, without building a list of lines.
void CMacroPass::LayInPlace(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) {
    const CNameSearch::Match& match = m_lineMatches.front();
    const std::string_view value = m_macros[static_cast<std::size_t>(match.id)].value;
    const std::ptrdiff_t column = static_cast<std::ptrdiff_t>(match.begin - lineBegin);
    const std::ptrdiff_t width =
        static_cast<std::ptrdiff_t>(lineEnd - lineBegin) - column - layout::kRightMargin;
    const std::ptrdiff_t valueLength = static_cast<std::ptrdiff_t>(value.size());
    std::string& first = m_group;
    first.assign(text, lineBegin, match.begin - lineBegin);
    if (width <= 0 || width > valueLength) {
        const std::size_t done = AppendPadded(first, text, match, value, lineEnd);
        m_out += first;
        m_out.append(text, done, lineEnd - done);
        return;
    }
    const std::size_t pieceLength = static_cast<std::size_t>(width);
    const std::size_t done = AppendPadded(first, text, match, value.substr(0, pieceLength), lineEnd);
    first.append(text, done, lineEnd - done);
    m_out += first;
    const std::size_t blankEnd = first.size() - static_cast<std::size_t>(layout::kRightMargin);
    const std::size_t pieces = value.size() / pieceLength + 1;
    for (std::size_t k = 1; k < pieces; ++k) {
        const std::size_t start = m_out.size();
        m_out += first;
        for (std::size_t p = layout::kKeptPrefix; p < blankEnd; ++p) m_out[start + p] = ' ';
        const std::string_view piece = value.substr(std::min(value.size(), k * pieceLength), pieceLength);
        const std::size_t from = static_cast<std::size_t>(column);
        for (std::size_t p = from; p < blankEnd && p - from < piece.size(); ++p)
            m_out[start + p] = piece[p - from];
    }
}

// The line through its macros in list order; false when its result could
// depend on the rest of the text.
bool CMacroPass::PutInOrder(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) {
    m_group.assign(text, lineBegin, lineEnd - lineBegin);
    m_pending.clear();
    const CNameSearch& search = m_names.GetSearch();
    search.ForEachOccurrence(m_group, [&](const CNameSearch::Match& match) {
        InsertSorted(m_pending, match.id);
        return true;
    });
    while (!m_pending.empty()) {
        const int index = m_pending.front();
        m_pending.erase(m_pending.begin());
        bool settled = true;
        const bool changed = Apply(index, m_group, settled);
        if (!settled) return false;
        if (!changed) continue;
        // The macros after this one see its values: they may hold names, or
        // form them with the text around.
        search.ForEachOccurrence(m_group, [&](const CNameSearch::Match& match) {
            int next = match.id;
            while (next != -1 && next <= index) next = m_names.GetNextSameName(next);
            if (next != -1) InsertSorted(m_pending, next);
            return true;
        });
    }
    m_out += m_group;
    return true;
}

// One macro over the lines that one line of the text has become.
bool CMacroPass::Apply(int index, std::string& group, bool& settled) {
    const MacroDefinition& macro = m_macros[static_cast<std::size_t>(index)];
    const std::string name(macro.name);
    const std::string value(macro.value);
    if (group.find(name) == std::string::npos) return false;
    switch (macro.kind) {
        case MacroKind::Padded: layout::ReplacePadded(group, name, value, m_scratch); break;
        case MacroKind::Plain: text::ReplaceAll(group, name, value, m_scratch); break;
        case MacroKind::InLines: {
            std::vector<std::string> lines = layout::SplitLines(group);
            settled = layout::LayIntoLineGroup(name, value, lines);
            m_scratch = layout::JoinLines(lines);
            break;
        }
    }
    group.swap(m_scratch);
    return true;
}

// Every macro over the whole text in list order, as the rules say it.
std::string CMacroPass::RunOverWholeText(std::string text) const {
    std::string scratch;
    for (const MacroDefinition& macro : m_macros) {
        const std::string name(macro.name);
        if (name.empty() || text.find(name) == std::string::npos) continue;
        const std::string value(macro.value);
        switch (macro.kind) {
            case MacroKind::Padded: layout::ReplacePadded(text, name, value, scratch); break;
            case MacroKind::Plain: text::ReplaceAll(text, name, value, scratch); break;
            case MacroKind::InLines: layout::LayIntoLines(text, name, value, scratch); break;
        }
        text.swap(scratch);
    }
    return text;
}
