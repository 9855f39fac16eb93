/*
 * Keeps answers as raw entries and decides late where each one's prompt text ends. Adding an entry
 * or a new prompt text only marks the filing as outdated; the next lookup files all entries again,
 * under the longest known prompt text that fits or in a sorted list of leftovers. A lookup tries
 * the filed entries first and then the leftovers, and marks what it matches as used. Entries and
 * prompt texts are only ever appended, so the indices that the other members hold stay valid.
 */
#include "cli/CAnswerBook.h"

#include "text/DisplayWidth.h"

#include <algorithm>

#include "macros/PromptSyntax.h"

bool CAnswerBook::Add(const std::string& entry, const std::string& origin) {
    if (entry.find('=') == std::string::npos) return false;
    m_entries.push_back({entry, origin});
    m_filed = false;
    return true;
}

int CAnswerBook::AddLines(const std::string& fileText, const std::string& fileName) {
    std::vector<Entry> accepted;
    std::size_t start = 0;
    for (int number = 1; start < fileText.size(); ++number) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line number also counts skipped lines, so it matches what an editor shows. A "#"
        // counts only in the first column, and a line of blanks is not empty: without "=" it makes
        // the file fail.
        if (line.empty() || line[0] == '#') continue;
        // All or nothing: a file with a bad line adds no answers.
        if (line.find('=') == std::string::npos) return number;
        accepted.push_back(
            {std::move(line), "line " + std::to_string(number) + " of the answers file '" + fileName + "'"});
    }
    m_entries.insert(m_entries.end(), std::make_move_iterator(accepted.begin()),
                     std::make_move_iterator(accepted.end()));
    m_filed = false;
    return 0;
}

namespace {

// Two polynomial hashes modulo primes, side by side in 64 bits, so that a
// prefix's hash follows from the one before it in 64-bit arithmetic.
constexpr std::uint64_t kFirstModulus = 1000000007;
constexpr std::uint64_t kSecondModulus = 998244353;
constexpr std::uint64_t kFirstBase = 257;
constexpr std::uint64_t kSecondBase = 263;

}  // namespace

std::uint64_t CAnswerBook::HashStep(std::uint64_t hash, unsigned char byte) {
    // Both halves stay below 2^30, so the products fit in 64 bits. Adding 1 makes a zero byte
    // change the starting hash 0. For "ab" the first half goes 97 + 1 = 98, then 98 * 257 + 99 =
    // 25285.
    const std::uint64_t first = ((hash >> 32) * kFirstBase + byte + 1) % kFirstModulus;
    const std::uint64_t second = ((hash & 0xFFFFFFFFu) * kSecondBase + byte + 1) % kSecondModulus;
    return first << 32 | second;
}

std::uint64_t CAnswerBook::HashOf(std::string_view text) const {
    std::uint64_t hash = 0;
    for (const char c : text) hash = HashStep(hash, static_cast<unsigned char>(c));
    return hash;
}

std::size_t CAnswerBook::PromptIndex(std::string_view text, std::uint64_t hash) const {
    const auto candidates = m_promptsByHash.equal_range(hash);
    // Different texts can share a hash, so the text itself has the last word.
    for (auto it = candidates.first; it != candidates.second; ++it)
        if (m_prompts[it->second] == text) return it->second;
    return kNone;
}

void CAnswerBook::AddPromptText(std::string_view prompt) {
    const std::uint64_t hash = HashOf(prompt);
    if (IsPrompt(prompt, hash)) return;
    m_prompts.emplace_back(prompt);
    // Grows in step with m_prompts, because Find uses one index for both.
    m_promptLookedUp.push_back(false);
    m_promptsByHash.emplace(hash, m_prompts.size() - 1);
    m_filed = false;
}

void CAnswerBook::AddPromptsOf(const std::string& text) {
    for (const std::string_view prompt : prompts::PromptTextsIn(text)) AddPromptText(prompt);
}

// The hashes of the entry's bytes before each "=", then the longest of those
// that is a prompt text, tried from the last "=" back.
long long CAnswerBook::PromptLengthOf(const std::string& entry) const {
    if (m_prompts.empty()) return -1;
    std::vector<std::pair<std::size_t, std::uint64_t>> equalsSigns;
    std::uint64_t hash = 0;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        // The hash is stored before the "=" is mixed in, so it covers just the bytes in front of
        // it. In "bStrict = false_ARGUMENT=yes" the signs stand at 8 and 24; 24 is tried first,
        // and 8 counts only if the longer text is no known prompt.
        if (entry[i] == '=') equalsSigns.emplace_back(i, hash);
        hash = HashStep(hash, static_cast<unsigned char>(entry[i]));
    }
    for (auto it = equalsSigns.rbegin(); it != equalsSigns.rend(); ++it) {
        if (IsPrompt(std::string_view(entry).substr(0, it->first), it->second))
            return static_cast<long long>(it->first);
    }
    return -1;
}

void CAnswerBook::FileEntries() {
    if (m_filed) return;
    for (const Entry& entry : m_entries) AddPromptsOf(entry.text);
    // Must come after the loop above, since a new prompt text found in an entry sets the flag back
    // to false. Everything is then filed afresh, because a longer prompt text may claim an entry
    // that a shorter one held. The used marks sit on the entries and survive this.
    m_filed = true;
    m_byPrompt.clear();
    m_unfiled.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const long long length = PromptLengthOf(m_entries[i].text);
        if (length < 0) {
            m_unfiled.push_back(i);
        } else {
            m_byPrompt[m_entries[i].text.substr(0, static_cast<std::size_t>(length))].push_back(i);
        }
    }
    // Sorted by text, and by the order they were added where texts are equal.
    std::stable_sort(m_unfiled.begin(), m_unfiled.end(),
                     [this](std::size_t a, std::size_t b) { return m_entries[a].text < m_entries[b].text; });
}

bool CAnswerBook::Find(const std::string& prompt, std::string& answer) {
    // The lookup is recorded before any answer is sought, so a prompt without an answer is listed
    // as well.
    const std::size_t index = PromptIndex(prompt, HashOf(prompt));
    if (index != kNone) {
        if (!m_promptLookedUp[index]) m_lookedUpOrder.push_back(index);
        m_promptLookedUp[index] = true;
    } else {
        const auto other = m_otherLookedUp.insert(prompt);
        // A pointer to an element of an unordered_set stays valid when the set rehashes, and
        // nothing is erased from it.
        if (other.second) m_otherLookedUpOrder.push_back(&*other.first);
    }
    FileEntries();
    const std::string key = prompt + "=";
    const auto filed = m_byPrompt.find(prompt);
    if (filed != m_byPrompt.end()) {
        // Overridden entries count as used too, so they are not reported as unused. Indices were
        // filed in ascending order, so back() is the entry added last.
        for (const std::size_t i : filed->second) m_entries[i].used = true;
        answer = m_entries[filed->second.back()].text.substr(key.size());
        return true;
    }
    // The entries that begin with key stand together in the sorted list.
    const auto first = std::lower_bound(m_unfiled.begin(), m_unfiled.end(), key,
                                        [this](std::size_t i, const std::string& k) {
                                            return m_entries[i].text.compare(0, k.size(), k) < 0;
                                        });
    const std::size_t* last = nullptr;
    for (auto it = first; it != m_unfiled.end() && m_entries[*it].text.compare(0, key.size(), key) == 0;
         ++it) {
        m_entries[*it].used = true;
        // The list is sorted by text, so the entry added last is the one with the highest index,
        // not the last in the range. With "x=2" at index 0 and "x=1" at index 4, the range runs 4,
        // 0 and the answer is "1".
        if (!last || *it > *last) last = &*it;
    }
    // The caller's answer is left untouched when nothing matches.
    if (!last) return false;
    answer = m_entries[*last].text.substr(key.size());
    return true;
}

std::vector<std::string> CAnswerBook::GetLookedUp() const {
    std::vector<std::string> prompts;
    prompts.reserve(m_lookedUpOrder.size() + m_otherLookedUpOrder.size());
    for (const std::size_t index : m_lookedUpOrder) prompts.push_back(m_prompts[index]);
    for (const std::string* prompt : m_otherLookedUpOrder) prompts.push_back(*prompt);
    return prompts;
}

std::vector<CAnswerBook::Entry> CAnswerBook::GetUnused() const {
    std::vector<Entry> unused;
    for (const Entry& entry : m_entries) {
        if (!entry.used) unused.push_back(entry);
    }
    return unused;
}

bool CAnswerBook::IsAllUtf8() const {
    for (const Entry& entry : m_entries)
        if (!text::IsValidUtf8(entry.text)) return false;
    return true;
}
