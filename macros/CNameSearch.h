#pragma once
// Finds every name of a fixed list in a text in one left-to-right scan, in
// time linear in the text (an Aho-Corasick automaton). Names are any bytes.
// Between names the scan jumps to the next byte that can begin one (memchr
// when all names begin with the same byte, as "$...$" names do), so a text
// with few candidates costs little more than reading it.
//
// Small lists get a full transition table over byte classes (a byte that is
// in no name is one class); lists too large for that step through failure
// links, still linear.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class CNameSearch {
public:
    CNameSearch();
    // A name's id is its index in the list; a repeated name keeps its first id;
    // empty names never match.
    explicit CNameSearch(const std::vector<std::string_view>& names);

    bool IsEmpty() const { return m_states.size() <= 1; }

    struct Match {
        std::size_t begin;
        std::size_t end;  // one past the last byte
        int id;
    };

    // For every position where a name ends, the longest name that ends
    // there, in the order of their ends. overlapped tells that the match
    // shares a byte with another name's occurrence: a shorter name ending at
    // the same byte, or the match before it. found returns false to stop.
    template <typename Found>
    void ForEachLongestMatch(std::string_view text, Found found) const {
        std::size_t previousEnd = 0;
        Scan(text, [&](int state, std::size_t end) {
            const State& s = m_states[static_cast<std::size_t>(state)];
            if (s.output < 0) return true;
            const Match match{end - s.outputLength, end, s.output};
            const bool overlapped = s.outputCount > 1 || (previousEnd != 0 && match.begin < previousEnd);
            previousEnd = end;
            return found(match, overlapped);
        });
    }

    // Every occurrence of every name, nested ones included, in the order of
    // their ends. found returns false to stop.
    template <typename Found>
    void ForEachOccurrence(std::string_view text, Found found) const {
        Scan(text, [&](int state, std::size_t end) {
            const State& here = m_states[static_cast<std::size_t>(state)];
            for (int s = here.terminal ? state : here.nextOutput; s > 0;
                 s = m_states[static_cast<std::size_t>(s)].nextOutput) {
                const State& at = m_states[static_cast<std::size_t>(s)];
                if (!found(Match{end - at.outputLength, end, at.output})) return false;
            }
            return true;
        });
    }

private:
    struct Edge {
        unsigned char byte;
        int target;
    };
    struct State {
        std::vector<Edge> edges;  // sorted by byte
        int fail = 0;
        int output = -1;  // id of the longest name that ends here
        std::size_t outputLength = 0;
        int nextOutput = 0;             // the nearest shorter state where a name ends, 0 for none
        unsigned char outputCount = 0;  // names ending here, at most 2
        bool terminal = false;          // a name ends exactly at this state
    };

    // Calls reached(state, end) with the automaton's state after each byte
    // that it reads (it jumps over bytes that begin no name); stops when that
    // returns false.
    template <typename Reached>
    void Scan(std::string_view text, Reached reached) const {
        int state = 0;
        for (std::size_t i = 0; i < text.size();) {
            if (state == 0) {
                i = SkipToCandidate(text, i);
                if (i == std::string_view::npos) return;
            }
            state = Step(state, static_cast<unsigned char>(text[i]));
            ++i;
            if (state != 0 && !reached(state, i)) return;
        }
    }

    int Goto(int state, unsigned char byte) const;
    void BuildTable();

    int Step(int state, unsigned char byte) const {
        if (!m_table.empty())
            return m_table[static_cast<std::size_t>(state) * m_classCount + m_classOf[byte]];
        for (;;) {
            const int next = Goto(state, byte);
            if (next >= 0) return next;
            if (state == 0) return 0;
            state = m_states[static_cast<std::size_t>(state)].fail;
        }
    }

    std::size_t SkipToCandidate(std::string_view text, std::size_t from) const {
        if (m_singleFirstByte >= 0) {
            const void* found = std::memchr(text.data() + from, m_singleFirstByte, text.size() - from);
            return found == nullptr ? std::string_view::npos
                                    : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        }
        for (std::size_t i = from; i < text.size(); ++i)
            if (m_isFirstByte[static_cast<unsigned char>(text[i])]) return i;
        return std::string_view::npos;
    }

    std::vector<State> m_states;
    std::vector<std::int32_t> m_table;  // state * class count + class; empty when too large
    std::size_t m_classCount = 1;
    unsigned char m_classOf[256] = {};
    bool m_isFirstByte[256] = {};
    int m_singleFirstByte = -1;
};
