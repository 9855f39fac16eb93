#include "macros/CMacroPass.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "macros/CExpansionTooLarge.h"
#include "macros/CMacroNames.h"
#include "macros/LineLayout.h"

namespace {

bool HasDollar(const std::string& text, std::size_t begin, std::size_t end) {
    return begin < end && std::memchr(text.data() + begin, '$', end - begin) != nullptr;
}

}  // namespace

CMacroPass::CMacroPass(const std::vector<MacroDefinition>& macros, const CMacroNames& names,
                       const layout::Context& context, std::string& out)
    : m_macros(macros), m_names(names), m_context(context), m_out(out), m_clean(macros.size()) {
    for (std::size_t i = 0; i < macros.size(); ++i)
        m_clean[i] = macros[i].value.find_first_of("$\n") == std::string_view::npos;
}

void CMacroPass::Run(const std::string& text) {
    if (m_names.GetSearch().IsEmpty()) {
        m_out = text;
        return;
    }
    if (m_names.AnyHoldsLineFeed()) {
        m_out = RunOverWholeText(text);
        return;
    }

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
        CExpansionTooLarge::Check(m_out.size(), m_context.sizeLimit);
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
    if (!settled) {
        m_out = RunOverWholeText(text);
        return;
    }
    m_out.append(text, copied, std::string::npos);
}

// Whether the line's macros can be put in as they are found: see the header.
bool CMacroPass::IsSimple(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) const {
    if (m_lineOverlapped || !m_names.AreDollarDelimited()) return false;
    // Counting columns, only ASCII lines and values count as their bytes here.
    if (layout::CountsApart(std::string_view(text).substr(lineBegin, lineEnd - lineBegin), m_context))
        return false;
    const std::size_t reach = m_names.GetLongestName();
    for (std::size_t k = 0; k < m_lineMatches.size(); ++k) {
        const CNameSearch::Match& match = m_lineMatches[k];
        if (!m_clean[static_cast<std::size_t>(match.id)]) return false;
        if (layout::CountsApart(m_macros[static_cast<std::size_t>(match.id)].value, m_context)) return false;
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
        const std::size_t spaces = layout::SpacesAt(text, match.end, lineEnd, needed);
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
            done = layout::AppendPadded(m_out, text, match.begin, match.end, macro.value, lineEnd);
        } else {
            m_out += macro.value;
            done = match.end;
        }
        CExpansionTooLarge::Check(m_out.size(), m_context.sizeLimit);
    }
    m_out.append(text, done, lineEnd - done);
}

// The line pass for the one long value of the line, straight into the output.
void CMacroPass::LayInPlace(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) {
    const CNameSearch::Match& match = m_lineMatches.front();
    layout::AppendLaidIntoLine(m_out, text, lineBegin, lineEnd, match.begin, match.end,
                               m_macros[static_cast<std::size_t>(match.id)].value, m_group, m_context);
}

// The line through its macros in list order; false when its result could
// depend on the rest of the text.
bool CMacroPass::PutInOrder(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) {
    m_group.assign(text, lineBegin, lineEnd - lineBegin);
    m_pending.clear();
    m_isPending.assign(m_macros.size(), false);
    const CNameSearch& search = m_names.GetSearch();
    const auto pend = [this](int index) {
        if (m_isPending[static_cast<std::size_t>(index)]) return;
        m_isPending[static_cast<std::size_t>(index)] = true;
        m_pending.push_back(index);
    };
    search.ForEachOccurrence(m_group, [&](const CNameSearch::Match& match) {
        pend(match.id);
        return true;
    });
    // Taken smallest first; the macros that a step brings in all come after it.
    std::make_heap(m_pending.begin(), m_pending.end(), std::greater<int>());
    while (!m_pending.empty()) {
        std::pop_heap(m_pending.begin(), m_pending.end(), std::greater<int>());
        const int index = m_pending.back();
        m_pending.pop_back();
        bool settled = true;
        const bool changed = Apply(index, m_group, settled);
        if (!settled) return false;
        if (!changed) continue;
        // The macros after this one see its values: they may hold names, or
        // form them with the text around.
        const std::size_t before = m_pending.size();
        const auto pendAfter = [&](const CNameSearch::Match& match) {
            int next = match.id;
            while (next != -1 && next <= index) next = m_names.GetNextSameName(next);
            if (next != -1) pend(next);
            return true;
        };
        const MacroDefinition& macro = m_macros[static_cast<std::size_t>(index)];
        if (BringsOnlyItsOwnNames(macro)) {
            search.ForEachOccurrence(macro.value, pendAfter);
        } else {
            search.ForEachOccurrence(m_group, pendAfter);
        }
        for (std::size_t k = before; k < m_pending.size(); ++k)
            std::push_heap(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                           std::greater<int>());
    }
    m_out += m_group;
    return true;
}

// Whether the names that the macro's value brings into a text are just the
// names inside the value: with "$...$" names, a value put in as it is that
// begins and ends with "$" leaves every pair of neighbouring "$" of the text
// around it as it was, so it forms no name with that text.
bool CMacroPass::BringsOnlyItsOwnNames(const MacroDefinition& macro) const {
    return m_names.AreDollarDelimited() && macro.kind == MacroKind::Plain && macro.value.size() >= 2 &&
           macro.value.front() == '$' && macro.value.back() == '$';
}

// One macro over the lines that one line of the text has become.
bool CMacroPass::Apply(int index, std::string& group, bool& settled) {
    const MacroDefinition& macro = m_macros[static_cast<std::size_t>(index)];
    const std::string name(macro.name);
    const std::string value(macro.value);
    if (group.find(name) == std::string::npos) return false;
    switch (macro.kind) {
        case MacroKind::Padded: layout::ReplacePadded(group, name, value, m_scratch, m_context); break;
        case MacroKind::Plain: layout::ReplacePlain(group, name, value, m_scratch, m_context); break;
        case MacroKind::InLines: {
            std::vector<std::string> lines = layout::SplitLines(group);
            settled = layout::LayIntoLineGroup(name, value, lines, m_context);
            m_scratch = layout::JoinLines(lines, m_context);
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
            case MacroKind::Padded: layout::ReplacePadded(text, name, value, scratch, m_context); break;
            case MacroKind::Plain: layout::ReplacePlain(text, name, value, scratch, m_context); break;
            case MacroKind::InLines: layout::LayIntoLines(text, name, value, scratch, m_context); break;
        }
        text.swap(scratch);
    }
    return text;
}
