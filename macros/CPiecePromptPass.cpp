#include "macros/CPiecePromptPass.h"

#include <algorithm>
#include <utility>

#include "macros/CExpansionTooLarge.h"
#include "macros/PromptSyntax.h"

namespace {

// The text cut before every "$": the part before the first one, then each "$"
// with what follows it.
std::vector<std::string_view> CutBeforeDollars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t dollar = text.find('$'); dollar != std::string_view::npos;
         dollar = text.find('$', dollar + 1)) {
        parts.push_back(text.substr(begin, dollar - begin));
        begin = dollar;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

}  // namespace

CPiecePromptPass::CPiecePromptPass(const std::string& text, PromptMode mode, const AskFunction& ask,
                                   const layout::Context& context, const CLabelledPrompts& labelled)
    : m_template(text), m_mode(mode), m_ask(ask), m_context(context), m_labelled(labelled) {
    const std::vector<std::string_view> parts = CutBeforeDollars(m_template);
    m_pieces.reserve(parts.size());
    m_views.reserve(parts.size());
    std::ptrdiff_t previous = -1;
    for (const std::string_view part : parts) {
        previous = AddPiece(part, previous, -1);
        Changed(previous, 0);
    }
    m_length = m_template.size();
    m_countsApart = layout::CountsApart(m_template, m_context);
    // Plain prompts need no positions; laid into lines, the tree is made in
    // one go, and from then on follows every change.
    if (m_mode == PromptMode::InLines) {
        std::vector<std::size_t> lengths, lineFeeds;
        lengths.reserve(m_pieces.size());
        lineFeeds.reserve(m_pieces.size());
        for (const Piece& piece : m_pieces) {
            lengths.push_back(piece.length);
            lineFeeds.push_back(piece.lineFeeds);
        }
        m_tree.Build(lengths, lineFeeds);
        m_positioned = true;
    }
}

void CPiecePromptPass::Expand(std::string& result) {
    Position at{0, 0};
    for (std::ptrdiff_t landed = NextPrompt(at); landed != -1; landed = NextPrompt(at)) {
        // With no "$" after it nothing can be a prompt any more.
        if (m_pieces[landed].next == -1) break;
        std::string key = TextOf(landed);
        if (m_answered.count(key) != 0) {
            // An answered token brought back by an answer stays; the search
            // goes on after its closing "$".
            Pass(landed);
            at = Position{m_pieces[landed].next, 1};
            continue;
        }
        if (m_mode == PromptMode::InLines && key.find('\n') != std::string::npos) {
            // Its token lies on no single line, so no answer could be put in:
            // it is not asked, and the search goes on at its closing "$".
            Pass(landed);
            at = Position{m_pieces[landed].next, 0};
            continue;
        }

        const std::string token = key + "$";
        const std::string answer = m_ask(prompts::LabelFor(
            m_labelled.PromptTextOf(token, key.substr(static_cast<std::size_t>(prompts::kAskToUserLength)))));

        const std::vector<std::ptrdiff_t> occurrences = Occurrences(key);
        m_index.erase(key);
        m_answered.insert(std::move(key));
        if (m_mode == PromptMode::InLines) {
            at = LayIntoLines(occurrences, token, answer);
            continue;
        }

        m_answers.push_back(m_labelled.PlainText(token, answer));
        const std::string& value = m_answers.back();
        const std::size_t count = occurrences.size();
        const std::size_t room = m_context.sizeLimit - std::min(m_length, m_context.sizeLimit);
        if (value.size() > token.size() &&
            (value.size() - token.size()) > room / std::max<std::size_t>(count, 1))
            throw CExpansionTooLarge(m_context.sizeLimit);
        m_length = m_length - count * token.size() + count * value.size();
        CExpansionTooLarge::Check(m_length, m_context.sizeLimit);

        // The leftmost occurrence is the one the scan passed first; without one
        // behind the scan it is the landed one.
        std::ptrdiff_t first = landed;
        for (const std::ptrdiff_t occurrence : occurrences) {
            const std::size_t passed = m_pieces[occurrence].passed;
            if (passed != 0 && (first == landed || passed < m_pieces[first].passed)) first = occurrence;
        }
        // The scan goes back there: what lies between is to be read again.
        for (std::ptrdiff_t piece = first; piece != landed; piece = m_pieces[piece].next)
            m_pieces[piece].passed = 0;

        at = Replace(occurrences, first, CutBeforeDollars(value));
        // A label is text, never a prompt.
        at = Advance(at, m_labelled.LabelLength(token));
    }

    result.clear();
    result.reserve(m_positioned ? m_tree.Length() : m_length);
    for (std::ptrdiff_t piece = 0; piece != -1; piece = m_pieces[piece].next) {
        for (std::ptrdiff_t view = m_pieces[piece].firstView; view != -1; view = m_views[view].next)
            result += m_views[view].text;
    }
}

// The prompt piece at or after the position, -1 when there is none.
std::ptrdiff_t CPiecePromptPass::NextPrompt(Position& at) {
    for (;;) {
        const Piece& piece = m_pieces[at.piece];
        if (at.offset == 0 && piece.prompt) return at.piece;
        if (piece.next == -1) return -1;
        Pass(at.piece);
        at = Position{piece.next, 0};
    }
}

void CPiecePromptPass::Pass(std::ptrdiff_t piece) { m_pieces[piece].passed = ++m_passes; }

// The occurrences that replace-all from the left takes: of consecutive
// prompt pieces of the key, each token opens on the closing "$" of the one
// before, so only every other one from the first is an occurrence.
std::vector<std::ptrdiff_t> CPiecePromptPass::Occurrences(const std::string& key) const {
    std::vector<std::ptrdiff_t> found;
    const auto entries = m_index.find(key);
    if (entries == m_index.end()) return found;
    std::unordered_set<std::ptrdiff_t> holders;
    for (const IndexEntry& entry : entries->second) {
        const Piece& piece = m_pieces[entry.piece];
        if (piece.live && piece.version == entry.version && piece.next != -1) holders.insert(entry.piece);
    }
    for (const std::ptrdiff_t holder : holders) {
        if (holders.count(m_pieces[holder].previous) != 0) continue;
        bool taken = true;
        for (std::ptrdiff_t piece = holder; holders.count(piece) != 0; piece = m_pieces[piece].next) {
            if (taken) found.push_back(piece);
            taken = !taken;
        }
    }
    return found;
}

// Every occurrence becomes the value (cut before its "$"s); returns where the
// value put in place of the first one starts.
CPiecePromptPass::Position CPiecePromptPass::Replace(const std::vector<std::ptrdiff_t>& occurrences,
                                                     std::ptrdiff_t first,
                                                     const std::vector<std::string_view>& parts) {
    const Position start = ReplaceOne(first, parts);
    for (const std::ptrdiff_t occurrence : occurrences) {
        if (occurrence != first) ReplaceOne(occurrence, parts);
    }
    return start;
}

// The occurrence's piece and the first closingTaken bytes of the piece that
// closes it ("$" and any spaces taken) become the value: its part before a
// "$" joins the piece before, each further part is a piece of its own, and
// the last one takes in the rest of the closing piece.
CPiecePromptPass::Position CPiecePromptPass::ReplaceOne(std::ptrdiff_t occurrence,
                                                        const std::vector<std::string_view>& parts,
                                                        std::size_t closingTaken) {
    const std::ptrdiff_t before = m_pieces[occurrence].previous;
    const std::ptrdiff_t closing = m_pieces[occurrence].next;
    Unlink(occurrence);
    DropFront(closing, closingTaken);

    const std::size_t beforeLength = m_pieces[before].length;
    Append(before, parts.front());
    std::ptrdiff_t last = before;
    for (std::size_t i = 1; i < parts.size(); ++i) last = AddPiece(parts[i], last, closing);

    AppendChain(last, ChainOf(closing));
    Unlink(closing);

    Changed(before, beforeLength);
    for (std::ptrdiff_t piece = before; piece != last;) {
        piece = m_pieces[piece].next;
        Changed(piece, 0);
    }
    return Position{before, beforeLength};
}

// The position count bytes further on, across pieces.
CPiecePromptPass::Position CPiecePromptPass::Advance(Position at, std::size_t count) {
    at.offset += count;
    while (at.offset > 0 && at.offset >= m_pieces[at.piece].length && m_pieces[at.piece].next != -1) {
        at.offset -= m_pieces[at.piece].length;
        Pass(at.piece);
        at.piece = m_pieces[at.piece].next;
    }
    return at;
}

// The answer laid into the lines of its token's occurrences, as the line pass
// over the whole text lays it: spliced into each line where it fits, written
// out and laid by the line pass where it wraps; while a run wraps, the runs
// that follow lay it into what still holds the token (continuation lines, and
// lines where an answer spliced in formed the token again). Returns where the
// search goes on: the token's first occurrence, now the start of its answer.
CPiecePromptPass::Position CPiecePromptPass::LayIntoLines(const std::vector<std::ptrdiff_t>& occurrences,
                                                          const std::string& token,
                                                          const std::string& answer) {
    const std::vector<TokenLine> lines = LinesOf(occurrences);
    if (lines.empty()) return Locate(m_tree.Length());
    const std::size_t first = lines.front().firstOccurrence;
    if (m_labelled.Find(token) != nullptr) return LayLabelledIntoLines(lines, token, answer);
    m_countsApart = m_countsApart || layout::CountsApart(answer, m_context);

    const std::string key = token.substr(0, token.size() - 1);
    m_laying = &key;
    m_formedAgain.clear();
    LaidLines laid;
    const bool wrapped = LayFirstRun(lines, occurrences, token, answer, laid);
    m_laying = nullptr;
    if (wrapped && answer.find(token) == std::string::npos) {
        GroupFormedAgain(key, laid);
        layout::LayIntoLineGroups(token, answer, laid.groups, m_context, 2);
    }
    WriteGroups(laid);
    CExpansionTooLarge::Check(m_tree.Length(), m_context.sizeLimit);
    return Locate(first);
}

// The first run, from the last line up, so that each line's place is still
// the one found for it: the answer spliced into each line where it fits, the
// line taken out into a group of its own where it wraps. True when one wrapped.
bool CPiecePromptPass::LayFirstRun(const std::vector<TokenLine>& lines,
                                   const std::vector<std::ptrdiff_t>& occurrences, const std::string& token,
                                   const std::string& answer, LaidLines& laid) {
    // Padded to the token's length when shorter; when longer, it takes the
    // spaces behind the token where there are enough.
    m_answers.push_back(answer);
    const std::vector<std::string_view> wholeParts = CutBeforeDollars(m_answers.back());
    std::vector<std::string_view> paddedParts = wholeParts;
    if (answer.size() < token.size()) {
        m_answers.push_back(answer + std::string(token.size() - answer.size(), ' '));
        paddedParts = CutBeforeDollars(m_answers.back());
    }
    std::vector<std::pair<std::size_t, std::ptrdiff_t>> ordered;
    ordered.reserve(occurrences.size());
    for (const std::ptrdiff_t occurrence : occurrences)
        ordered.emplace_back(m_tree.PositionOf(occurrence), occurrence);
    std::sort(ordered.begin(), ordered.end());

    laid.lines.resize(lines.size());
    bool wrapped = false;
    const std::ptrdiff_t answerLength = static_cast<std::ptrdiff_t>(answer.size());
    std::size_t next = ordered.size();
    for (std::size_t i = lines.size(); i-- > 0;) {
        const TokenLine& line = lines[i];
        std::size_t from = next;
        while (from > 0 && ordered[from - 1].first >= line.begin) --from;
        const std::ptrdiff_t width = static_cast<std::ptrdiff_t>(line.end - line.firstOccurrence) -
                                     static_cast<std::ptrdiff_t>(layout::kRightMargin);
        const std::size_t lengthBefore = m_tree.Length();
        if (!m_countsApart && (width <= 0 || width > answerLength)) {
            // In text order: whether an answer takes the spaces behind its
            // token is read before any answer to the right of it goes in.
            for (std::size_t j = from; j < next; ++j)
                Splice(ordered[j].second, token.size(), answer, paddedParts, wholeParts);
            CExpansionTooLarge::Check(m_tree.Length(), m_context.sizeLimit);
            laid.lines[i] = LaidLine{m_tree.Length() - line.begin, lengthBefore - line.end, -1};
        } else {
            laid.groups.emplace_back(1, TextOfSpan(line.begin, line.end));
            wrapped = layout::ReplaceInLines(token, laid.groups.back(), answer, 0, m_context) || wrapped;
            laid.lines[i] = LaidLine{lengthBefore - line.begin, lengthBefore - line.end,
                                     static_cast<std::ptrdiff_t>(laid.groups.size() - 1)};
        }
        next = from;
    }
    return wrapped;
}

// A spliced line where an answer formed the token again is laid with the
// groups in the runs that follow.
void CPiecePromptPass::GroupFormedAgain(const std::string& key, LaidLines& laid) {
    for (const std::ptrdiff_t formed : m_formedAgain) {
        const Piece& piece = m_pieces[formed];
        if (!piece.live || !piece.prompt || piece.next == -1 || TextOf(formed) != key) continue;
        // The spliced line that holds it: the last one that begins at or before it.
        const std::size_t position = m_tree.PositionOf(formed);
        const std::size_t length = m_tree.Length();
        const auto holder = std::partition_point(
            laid.lines.begin(), laid.lines.end(),
            [&](const LaidLine& line) { return length - line.beginFromEnd <= position; });
        LaidLine& line = *(holder - 1);
        if (line.group != -1) continue;
        laid.groups.emplace_back(1, TextOfSpan(length - line.beginFromEnd, length - line.endFromEnd));
        line.group = static_cast<std::ptrdiff_t>(laid.groups.size() - 1);
    }
}

// From the first line down, so that the places of the lines below, counted
// from the end, still hold.
void CPiecePromptPass::WriteGroups(const LaidLines& laid) {
    for (const LaidLine& line : laid.lines) {
        if (line.group == -1) continue;
        const std::size_t length = m_tree.Length();
        ReplaceSpan(length - line.beginFromEnd, length - line.endFromEnd,
                    layout::JoinLines(laid.groups[static_cast<std::size_t>(line.group)], m_context));
    }
}

// A labelled prompt's label and answer go in by its own layout, into every line that
// holds it; returns where the search goes on: after the label, which is text.
CPiecePromptPass::Position CPiecePromptPass::LayLabelledIntoLines(const std::vector<TokenLine>& lines,
                                                                  const std::string& token,
                                                                  const std::string& answer) {
    std::vector<std::vector<std::string>> groups;
    groups.reserve(lines.size());
    for (const TokenLine& line : lines) groups.emplace_back(1, TextOfSpan(line.begin, line.end));
    m_labelled.LayIntoLineGroups(token, answer, groups, m_context);
    // From the last line up, so that the places of the lines above still hold.
    for (std::size_t i = lines.size(); i-- > 0;)
        ReplaceSpan(lines[i].begin, lines[i].end, layout::JoinLines(groups[i], m_context));
    CExpansionTooLarge::Check(m_tree.Length(), m_context.sizeLimit);
    return Advance(Locate(lines.front().firstOccurrence), m_labelled.LabelLength(token));
}

// The lines of the occurrences in text order, each with its first occurrence.
// An occurrence's piece holds no line feed (its prompt text has none).
std::vector<CPiecePromptPass::TokenLine> CPiecePromptPass::LinesOf(
    const std::vector<std::ptrdiff_t>& occurrences) const {
    std::vector<TokenLine> lines;
    lines.reserve(occurrences.size());
    for (const std::ptrdiff_t occurrence : occurrences) {
        const std::size_t position = m_tree.PositionOf(occurrence);
        const std::size_t lineFeedsBefore = m_tree.LineFeedsBefore(occurrence);
        std::size_t begin = 0;
        if (lineFeedsBefore != 0) {
            const std::ptrdiff_t holder = m_tree.PieceWithLineFeed(lineFeedsBefore);
            begin = m_tree.PositionOf(holder) + m_pieces[holder].lastLineFeed + 1;
        }
        const std::ptrdiff_t closing = m_pieces[occurrence].next;
        std::size_t end = m_tree.Length();
        if (m_pieces[closing].lineFeeds != 0) {
            end = m_tree.PositionOf(closing) + m_pieces[closing].firstLineFeed + 1;
        } else {
            const std::ptrdiff_t holder = m_tree.PieceWithLineFeed(lineFeedsBefore + 1);
            if (holder != -1) end = m_tree.PositionOf(holder) + m_pieces[holder].firstLineFeed + 1;
        }
        lines.push_back(TokenLine{begin, end, position});
    }
    std::sort(lines.begin(), lines.end(),
              [](const TokenLine& a, const TokenLine& b) { return a.firstOccurrence < b.firstOccurrence; });
    std::size_t kept = 0;
    for (const TokenLine& line : lines) {
        if (kept != 0 && lines[kept - 1].begin == line.begin) continue;
        lines[kept++] = line;
    }
    lines.resize(kept);
    return lines;
}

// The answer in place of one occurrence, as a padded replacement lays it.
void CPiecePromptPass::Splice(std::ptrdiff_t occurrence, std::size_t tokenLength, const std::string& answer,
                              const std::vector<std::string_view>& padded,
                              const std::vector<std::string_view>& whole) {
    if (answer.size() <= tokenLength) {
        ReplaceOne(occurrence, padded);
        return;
    }
    const std::size_t needed = answer.size() - tokenLength;
    const std::ptrdiff_t closing = m_pieces[occurrence].next;
    const bool taken = SpacesAfterDollar(closing, needed) == needed;
    ReplaceOne(occurrence, whole, taken ? 1 + needed : 1);
}

// The spaces after the "$" that opens the piece, up to most.
std::size_t CPiecePromptPass::SpacesAfterDollar(std::ptrdiff_t piece, std::size_t most) const {
    std::size_t skip = 1, spaces = 0;
    for (std::ptrdiff_t view = m_pieces[piece].firstView; view != -1 && spaces < most;
         view = m_views[view].next) {
        const std::string_view text = m_views[view].text;
        for (std::size_t i = skip; i < text.size() && spaces < most; ++i) {
            if (text[i] != ' ') return spaces;
            ++spaces;
        }
        skip = skip > text.size() ? skip - text.size() : 0;
    }
    return spaces;
}

// The view of the piece that holds the byte at the offset, and where the view
// starts in the piece, found from the nearer end of the piece's views: a piece
// that every line written out joins (one without a "$" after the line) holds
// a view for each line, and the line being written out is at its end.
std::ptrdiff_t CPiecePromptPass::ViewAt(std::ptrdiff_t piece, std::size_t offset,
                                        std::size_t& viewStart) const {
    const Piece& holder = m_pieces[piece];
    if (offset < holder.length / 2) {
        viewStart = 0;
        std::ptrdiff_t view = holder.firstView;
        while (view != -1 && viewStart + m_views[view].text.size() <= offset) {
            viewStart += m_views[view].text.size();
            view = m_views[view].next;
        }
        return view;
    }
    std::size_t viewEnd = holder.length;
    std::ptrdiff_t view = holder.lastView;
    while (view != -1 && viewEnd - m_views[view].text.size() > offset) {
        viewEnd -= m_views[view].text.size();
        view = m_views[view].previous;
    }
    viewStart = view == -1 ? 0 : viewEnd - m_views[view].text.size();
    return view;
}

std::string CPiecePromptPass::TextOfSpan(std::size_t begin, std::size_t end) const {
    std::string text;
    text.reserve(end - begin);
    const Position at = Locate(begin);
    std::size_t viewStart = 0;
    std::ptrdiff_t view = ViewAt(at.piece, at.offset, viewStart);
    std::size_t skip = at.offset - viewStart;
    for (std::ptrdiff_t piece = at.piece; piece != -1 && text.size() < end - begin;) {
        for (; view != -1 && text.size() < end - begin; view = m_views[view].next) {
            std::string_view part = m_views[view].text;
            part.remove_prefix(skip);
            skip = 0;
            text += part.substr(0, end - begin - text.size());
        }
        piece = m_pieces[piece].next;
        if (piece != -1) view = m_pieces[piece].firstView;
    }
    return text;
}

// The line [begin, end), which holds a "$", becomes the text, whose bytes up
// to the line's first "$" are the line's own: they stay where they are, so
// that the piece before keeps its text. What follows the line on its last
// piece stays too, joined to the text's last part.
void CPiecePromptPass::ReplaceSpan(std::size_t begin, std::size_t end, std::string text) {
    const Position at = Locate(begin);
    const std::ptrdiff_t firstDollar = at.offset == 0 && at.piece != 0 ? at.piece : m_pieces[at.piece].next;
    text.erase(0, m_tree.PositionOf(firstDollar) - begin);
    m_answers.push_back(std::move(text));
    const std::vector<std::string_view> parts = CutBeforeDollars(m_answers.back());
    const std::ptrdiff_t host = m_pieces[firstDollar].previous;

    Chain rest;
    std::ptrdiff_t after = -1;
    std::size_t endOffset = 0;
    const std::ptrdiff_t endPiece = m_tree.PieceAt(end, endOffset);
    if (endPiece != -1 && endOffset == 0) {
        after = endPiece;
    } else if (endPiece != -1) {
        after = m_pieces[endPiece].next;
        rest = TailOf(endPiece, endOffset);
    }
    for (std::ptrdiff_t gone = firstDollar; gone != after;) {
        const std::ptrdiff_t next = m_pieces[gone].next;
        Unlink(gone);
        gone = next;
    }

    const std::size_t hostLength = m_pieces[host].length;
    Append(host, parts.front());
    std::ptrdiff_t last = host;
    for (std::size_t i = 1; i < parts.size(); ++i) last = AddPiece(parts[i], last, after);
    AppendChain(last, rest);

    Changed(host, hostLength);
    for (std::ptrdiff_t piece = host; piece != last;) {
        piece = m_pieces[piece].next;
        Changed(piece, 0);
    }
}

// The piece's views from the offset on, as a chain of their own; the bytes
// before the offset lie on the line being written out, so walking them is paid
// for, and so is finding the tail's first line feed, on the line that follows.
CPiecePromptPass::Chain CPiecePromptPass::TailOf(std::ptrdiff_t piece, std::size_t offset) {
    const Piece& source = m_pieces[piece];
    Chain tail;
    std::size_t viewStart = 0;
    const std::ptrdiff_t view = ViewAt(piece, offset, viewStart);
    if (view == -1) return tail;
    const std::string_view kept = m_views[view].text.substr(offset - viewStart);
    std::size_t tailLineFeeds = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
    for (std::ptrdiff_t v = m_views[view].next; v != -1; v = m_views[v].next) {
        const std::string_view part = m_views[v].text;
        tailLineFeeds += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
    }
    tail.firstView = static_cast<std::ptrdiff_t>(m_views.size());
    m_views.push_back(View{kept, m_views[view].next, -1});
    if (m_views[view].next != -1) m_views[m_views[view].next].previous = tail.firstView;
    tail.lastView = view == source.lastView ? tail.firstView : source.lastView;
    tail.length = source.length - offset;
    tail.lineFeeds = tailLineFeeds;
    if (tail.lineFeeds != 0) {
        tail.lastLineFeed = source.lastLineFeed - offset;
        std::size_t seen = 0;
        for (std::ptrdiff_t v = tail.firstView; v != -1; v = m_views[v].next) {
            const std::size_t found = m_views[v].text.find('\n');
            if (found != std::string_view::npos) {
                tail.firstLineFeed = seen + found;
                break;
            }
            seen += m_views[v].text.size();
        }
    }
    return tail;
}

// The piece and offset of a position; the end is the last piece's end.
CPiecePromptPass::Position CPiecePromptPass::Locate(std::size_t position) const {
    std::size_t offset = 0;
    const std::ptrdiff_t piece = m_tree.PieceAt(position, offset);
    if (piece != -1) return Position{piece, offset};
    std::ptrdiff_t last = 0;
    while (m_pieces[last].next != -1) last = m_pieces[last].next;
    return Position{last, m_pieces[last].length};
}

// A piece of the text, linked in between previous and next.
std::ptrdiff_t CPiecePromptPass::AddPiece(std::string_view text, std::ptrdiff_t previous,
                                          std::ptrdiff_t next) {
    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(m_pieces.size());
    m_pieces.push_back(Piece{-1, -1, 0, previous, next, 0, 0, true, false, 0, 0, 0});
    if (previous != -1) m_pieces[previous].next = index;
    if (next != -1) m_pieces[next].previous = index;
    if (m_positioned) m_tree.Insert(index, previous, 0, 0);
    Append(index, text);
    return index;
}

void CPiecePromptPass::Append(std::ptrdiff_t piece, std::string_view text) {
    if (text.empty()) return;
    Chain chain;
    chain.firstView = chain.lastView = static_cast<std::ptrdiff_t>(m_views.size());
    m_views.push_back(View{text, -1, -1});
    chain.length = text.size();
    chain.lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (chain.lineFeeds != 0) {
        chain.firstLineFeed = text.find('\n');
        chain.lastLineFeed = text.rfind('\n');
    }
    AppendChain(piece, chain);
}

// Links the chain in after the piece's views, its line feeds counted with them.
void CPiecePromptPass::AppendChain(std::ptrdiff_t piece, const Chain& chain) {
    if (chain.firstView == -1) return;
    Piece& target = m_pieces[piece];
    if (target.firstView == -1) {
        target.firstView = chain.firstView;
        m_views[chain.firstView].previous = -1;
    } else {
        m_views[target.lastView].next = chain.firstView;
        m_views[chain.firstView].previous = target.lastView;
    }
    target.lastView = chain.lastView;
    if (chain.lineFeeds != 0) {
        if (target.lineFeeds == 0) target.firstLineFeed = target.length + chain.firstLineFeed;
        target.lastLineFeed = target.length + chain.lastLineFeed;
        target.lineFeeds += chain.lineFeeds;
    }
    target.length += chain.length;
    Reweigh(piece);
}

// The piece's views as a chain, to be linked in elsewhere.
CPiecePromptPass::Chain CPiecePromptPass::ChainOf(std::ptrdiff_t piece) const {
    const Piece& source = m_pieces[piece];
    return Chain{source.firstView, source.lastView,      source.length,
                 source.lineFeeds, source.firstLineFeed, source.lastLineFeed};
}

// Drops the first count bytes, "$" and spaces, which hold no line feed.
void CPiecePromptPass::DropFront(std::ptrdiff_t piece, std::size_t count) {
    Piece& target = m_pieces[piece];
    target.length -= count;
    target.firstLineFeed -= std::min(target.firstLineFeed, count);
    target.lastLineFeed -= std::min(target.lastLineFeed, count);
    while (count > 0) {
        View& first = m_views[target.firstView];
        const std::size_t dropped = std::min(count, first.text.size());
        first.text.remove_prefix(dropped);
        count -= dropped;
        if (first.text.empty()) {
            target.firstView = first.next;
            if (target.firstView == -1) {
                target.lastView = -1;
            } else {
                m_views[target.firstView].previous = -1;
            }
        }
    }
    Reweigh(piece);
}

void CPiecePromptPass::Reweigh(std::ptrdiff_t piece) {
    if (m_positioned) m_tree.SetWeights(piece, m_pieces[piece].length, m_pieces[piece].lineFeeds);
}

void CPiecePromptPass::Unlink(std::ptrdiff_t piece) {
    Piece& gone = m_pieces[piece];
    gone.live = false;
    if (gone.previous != -1) m_pieces[gone.previous].next = gone.next;
    if (gone.next != -1) m_pieces[gone.next].previous = gone.previous;
    if (m_positioned) m_tree.Remove(piece);
}

// After the piece's text changed, lengthBefore of it kept: a piece that now
// starts with "$ASKTOUSER", or changed behind it, is indexed by its new text.
void CPiecePromptPass::Changed(std::ptrdiff_t piece, std::size_t lengthBefore) {
    Piece& target = m_pieces[piece];
    ++target.version;
    if (!target.prompt && lengthBefore >= static_cast<std::size_t>(prompts::kAskToUserLength)) return;
    target.prompt = StartsAPrompt(piece);
    if (!target.prompt) return;
    std::string key = TextOf(piece);
    // A token already answered is never asked again: its pieces are not
    // needed, but for the one being laid into lines, formed again.
    if (m_answered.count(key) != 0) {
        if (m_laying != nullptr && key == *m_laying) m_formedAgain.push_back(piece);
        return;
    }
    m_index[std::move(key)].push_back(IndexEntry{piece, target.version});
}

std::string CPiecePromptPass::TextOf(std::ptrdiff_t piece) const {
    std::string text;
    text.reserve(m_pieces[piece].length);
    for (std::ptrdiff_t view = m_pieces[piece].firstView; view != -1; view = m_views[view].next)
        text += m_views[view].text;
    return text;
}

bool CPiecePromptPass::StartsAPrompt(std::ptrdiff_t piece) const {
    const std::string_view ask(prompts::kAskToUser);
    if (m_pieces[piece].length < ask.size()) return false;
    std::size_t matched = 0;
    for (std::ptrdiff_t view = m_pieces[piece].firstView; view != -1 && matched < ask.size();
         view = m_views[view].next) {
        const std::string_view text = m_views[view].text.substr(0, ask.size() - matched);
        if (text != ask.substr(matched, text.size())) return false;
        matched += text.size();
    }
    return true;
}
