#include "macros/CPlainPromptPass.h"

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

CPlainPromptPass::CPlainPromptPass(const std::string& text, const AskFunction& ask,
                                   const layout::Context& context, const CStandInPrompts& standIns)
    : m_template(text), m_ask(ask), m_context(context), m_standIns(standIns) {
    const std::vector<std::string_view> parts = CutBeforeDollars(m_template);
    m_pieces.reserve(parts.size());
    m_views.reserve(parts.size());
    std::ptrdiff_t previous = -1;
    for (const std::string_view part : parts) {
        previous = AddPiece(part, previous, -1);
        Changed(previous, 0);
    }
    m_length = m_template.size();
}

void CPlainPromptPass::Expand(std::string& result) {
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

        const std::string token = key + "$";
        const std::string answer = m_ask(prompts::LabelFor(
            m_standIns.PromptTextOf(token, key.substr(static_cast<std::size_t>(prompts::kAskToUserLength)))));
        m_answers.push_back(m_standIns.PlainText(token, answer));
        const std::string& value = m_answers.back();

        const std::vector<std::ptrdiff_t> occurrences = Occurrences(key);
        m_index.erase(key);
        m_answered.insert(std::move(key));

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
        // A stand-in's label is text, never a prompt.
        at = Advance(at, m_standIns.LabelLength(token));
    }

    result.clear();
    result.reserve(m_length);
    for (std::ptrdiff_t piece = 0; piece != -1; piece = m_pieces[piece].next) {
        for (std::ptrdiff_t view = m_pieces[piece].firstView; view != -1; view = m_views[view].next)
            result += m_views[view].text;
    }
}

// The prompt piece at or after the position, -1 when there is none.
std::ptrdiff_t CPlainPromptPass::NextPrompt(Position& at) {
    for (;;) {
        const Piece& piece = m_pieces[at.piece];
        if (at.offset == 0 && piece.prompt) return at.piece;
        if (piece.next == -1) return -1;
        Pass(at.piece);
        at = Position{piece.next, 0};
    }
}

void CPlainPromptPass::Pass(std::ptrdiff_t piece) { m_pieces[piece].passed = ++m_passes; }

// The occurrences that replace-all from the left takes: of consecutive
// prompt pieces of the key, each token opens on the closing "$" of the one
// before, so only every other one from the first is an occurrence.
std::vector<std::ptrdiff_t> CPlainPromptPass::Occurrences(const std::string& key) const {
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
CPlainPromptPass::Position CPlainPromptPass::Replace(const std::vector<std::ptrdiff_t>& occurrences,
                                                     std::ptrdiff_t first,
                                                     const std::vector<std::string_view>& parts) {
    const Position start = ReplaceOne(first, parts);
    for (const std::ptrdiff_t occurrence : occurrences) {
        if (occurrence != first) ReplaceOne(occurrence, parts);
    }
    return start;
}

// The occurrence's piece and the "$" that closes it become the value: its
// part before a "$" joins the piece before, each further part is a piece of
// its own, and the last one takes in what followed the closing "$".
CPlainPromptPass::Position CPlainPromptPass::ReplaceOne(std::ptrdiff_t occurrence,
                                                        const std::vector<std::string_view>& parts) {
    const std::ptrdiff_t before = m_pieces[occurrence].previous;
    const std::ptrdiff_t closing = m_pieces[occurrence].next;
    Unlink(occurrence);
    DropFirstByte(closing);

    const std::size_t beforeLength = m_pieces[before].length;
    Append(before, parts.front());
    std::ptrdiff_t last = before;
    for (std::size_t i = 1; i < parts.size(); ++i) last = AddPiece(parts[i], last, closing);

    Piece& taker = m_pieces[last];
    const Piece& rest = m_pieces[closing];
    if (rest.firstView != -1) {
        if (taker.firstView == -1) {
            taker.firstView = rest.firstView;
        } else {
            m_views[taker.lastView].next = rest.firstView;
        }
        taker.lastView = rest.lastView;
        taker.length += rest.length;
    }
    Unlink(closing);

    Changed(before, beforeLength);
    for (std::ptrdiff_t piece = before; piece != last;) {
        piece = m_pieces[piece].next;
        Changed(piece, 0);
    }
    return Position{before, beforeLength};
}

// The position count bytes further on, across pieces.
CPlainPromptPass::Position CPlainPromptPass::Advance(Position at, std::size_t count) {
    at.offset += count;
    while (at.offset > 0 && at.offset >= m_pieces[at.piece].length && m_pieces[at.piece].next != -1) {
        at.offset -= m_pieces[at.piece].length;
        Pass(at.piece);
        at.piece = m_pieces[at.piece].next;
    }
    return at;
}

// A piece of the text, linked in between previous and next.
std::ptrdiff_t CPlainPromptPass::AddPiece(std::string_view text, std::ptrdiff_t previous,
                                          std::ptrdiff_t next) {
    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(m_pieces.size());
    m_pieces.push_back(Piece{-1, -1, 0, previous, next, 0, 0, true, false});
    Append(index, text);
    if (previous != -1) m_pieces[previous].next = index;
    if (next != -1) m_pieces[next].previous = index;
    return index;
}

void CPlainPromptPass::Append(std::ptrdiff_t piece, std::string_view text) {
    if (text.empty()) return;
    const std::ptrdiff_t view = static_cast<std::ptrdiff_t>(m_views.size());
    m_views.push_back(View{text, -1});
    Piece& target = m_pieces[piece];
    if (target.firstView == -1) {
        target.firstView = view;
    } else {
        m_views[target.lastView].next = view;
    }
    target.lastView = view;
    target.length += text.size();
}

void CPlainPromptPass::DropFirstByte(std::ptrdiff_t piece) {
    Piece& target = m_pieces[piece];
    View& first = m_views[target.firstView];
    first.text.remove_prefix(1);
    --target.length;
    if (first.text.empty()) {
        target.firstView = first.next;
        if (target.firstView == -1) target.lastView = -1;
    }
}

void CPlainPromptPass::Unlink(std::ptrdiff_t piece) {
    Piece& gone = m_pieces[piece];
    gone.live = false;
    if (gone.previous != -1) m_pieces[gone.previous].next = gone.next;
    if (gone.next != -1) m_pieces[gone.next].previous = gone.previous;
}

// After the piece's text grew from lengthBefore: a piece that now starts with
// "$ASKTOUSER", or grew behind it, is indexed by its new text.
void CPlainPromptPass::Changed(std::ptrdiff_t piece, std::size_t lengthBefore) {
    Piece& target = m_pieces[piece];
    if (!target.prompt && lengthBefore >= static_cast<std::size_t>(prompts::kAskToUserLength)) return;
    target.prompt = StartsAPrompt(piece);
    if (!target.prompt) return;
    ++target.version;
    std::string key = TextOf(piece);
    // A token already answered is never asked again: its pieces are not needed.
    if (m_answered.count(key) != 0) return;
    m_index[std::move(key)].push_back(IndexEntry{piece, target.version});
}

std::string CPlainPromptPass::TextOf(std::ptrdiff_t piece) const {
    std::string text;
    text.reserve(m_pieces[piece].length);
    for (std::ptrdiff_t view = m_pieces[piece].firstView; view != -1; view = m_views[view].next)
        text += m_views[view].text;
    return text;
}

bool CPlainPromptPass::StartsAPrompt(std::ptrdiff_t piece) const {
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
