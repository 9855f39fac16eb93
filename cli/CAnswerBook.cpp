/*
 * Keeps answers in the order they arrive and matches them to prompts lazily: a new entry or a
 * newly learnt prompt text clears m_filed, and the next Find files everything again. Filing walks
 * each entry through a byte tree of the known prompt texts, puts it under the longest one that "="
 * follows, and leaves the others in a sorted list searched by prefix. An index into m_entries
 * doubles as the order of arrival, so the highest matching index wins.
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
    // Skipped lines count too, so the number fits what an editor shows: in "#x", "", "abc" the bad
    // line is 3.
    for (int number = 1; start < fileText.size(); ++number) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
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

int CAnswerBook::Child(int node, unsigned char byte) const {
    // The byte fills the low 8 bits under the node number: node 2 with "A" (65) gives 2 * 256 + 65
    // = 577. It must be unsigned, since a negative char would overwrite the node's bits.
    const auto edge = m_edges.find(static_cast<std::uint64_t>(node) << 8 | byte);
    return edge == m_edges.end() ? -1 : edge->second;
}

void CAnswerBook::AddPromptText(std::string_view prompt) {
    if (m_isPrompt.empty()) m_isPrompt.push_back(false);
    int node = 0;
    for (const char c : prompt) {
        const unsigned char byte = static_cast<unsigned char>(c);
        int next = Child(node, byte);
        if (next < 0) {
            // The new node's number is the size before push_back, so these two steps must keep
            // their order.
            next = static_cast<int>(m_isPrompt.size());
            m_isPrompt.push_back(false);
            m_edges.emplace(static_cast<std::uint64_t>(node) << 8 | byte, next);
        }
        node = next;
    }
    // Only a text not known before forces a new filing; repeats leave the filed entries valid.
    if (!m_isPrompt[node]) {
        m_isPrompt[node] = true;
        m_filed = false;
    }
}

void CAnswerBook::AddPromptsOf(const std::string& text) {
    for (const std::string_view prompt : prompts::PromptTextsIn(text)) AddPromptText(prompt);
}

long long CAnswerBook::PromptLengthOf(const std::string& entry) const {
    if (m_isPrompt.empty()) return -1;
    long long longest = -1;
    int node = 0;
    for (std::size_t i = 0; i < entry.size() && node >= 0; ++i) {
        // Tested before the step, while node stands for the first i bytes. With prompts "a" and
        // "a=b", the entry "a=b=c" sets longest to 1, then to 3, so its answer is "c".
        if (entry[i] == '=' && m_isPrompt[node]) longest = static_cast<long long>(i);
        node = Child(node, static_cast<unsigned char>(entry[i]));
    }
    return longest;
}

void CAnswerBook::FileEntries() {
    if (m_filed) return;
    // Every prompt must be in the tree before any entry is measured below. This can clear m_filed,
    // so the flag is set only afterwards.
    for (const Entry& entry : m_entries) AddPromptsOf(entry.text);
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
    FileEntries();
    const std::string key = prompt + "=";
    const auto filed = m_byPrompt.find(prompt);
    if (filed != m_byPrompt.end()) {
        // Overridden duplicates count as used as well, so they are not reported as answering
        // nothing.
        for (const std::size_t i : filed->second) m_entries[i].used = true;
        answer = m_entries[filed->second.back()].text.substr(key.size());
        return true;
    }
    // The entries that begin with key stand together in the sorted list.
    const auto first = std::lower_bound(m_unfiled.begin(), m_unfiled.end(), key,
                                        [this](std::size_t i, const std::string& k) {
                                            return m_entries[i].text.compare(0, k.size(), k) < 0;
                                        });
    // The run is sorted by text, not by age, so all of it is searched for the highest index: "p=z"
    // added before "p=a" sorts after it, yet "a" is the answer.
    const std::size_t* last = nullptr;
    for (auto it = first; it != m_unfiled.end() && m_entries[*it].text.compare(0, key.size(), key) == 0;
         ++it) {
        m_entries[*it].used = true;
        if (!last || *it > *last) last = &*it;
    }
    // answer is left untouched when nothing matches.
    if (!last) return false;
    answer = m_entries[*last].text.substr(key.size());
    return true;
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
