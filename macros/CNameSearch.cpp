/*
 * Builds an automaton that finds many names in one scan of a text. The constructor lays the names
 * into a tree of states with state 0 as its root, then links each state to the one for its longest
 * proper suffix that also starts a name, and derives from these links which names end there.
 * BuildTable comes last, since it copies rows along the links.
 */
#include "macros/CNameSearch.h"

#include <algorithm>

namespace {

// Above this many table entries (states times byte classes) the automaton
// steps through failure links instead: a few megabytes at most for the table.
constexpr std::size_t kMaxTableEntries = std::size_t{1} << 20;

}  // namespace

CNameSearch::CNameSearch() : m_states(1) {}

CNameSearch::CNameSearch(const std::vector<std::string_view>& names) : m_states(1) {
    for (std::size_t id = 0; id < names.size(); ++id) {
        const std::string_view name = names[id];
        if (name.empty()) continue;
        int state = 0;
        for (const char c : name) {
            const unsigned char byte = static_cast<unsigned char>(c);
            int next = Goto(state, byte);
            if (next < 0) {
                next = static_cast<int>(m_states.size());
                // The edge goes in before the new state, since emplace_back may move m_states and
                // leave this reference dangling. The sorted position keeps Goto's binary search
                // valid.
                std::vector<Edge>& edges = m_states[static_cast<std::size_t>(state)].edges;
                const auto at = std::lower_bound(edges.begin(), edges.end(), byte,
                                                 [](const Edge& e, unsigned char b) { return e.byte < b; });
                edges.insert(at, Edge{byte, next});
                m_states.emplace_back();
            }
            state = next;
        }
        State& end = m_states[static_cast<std::size_t>(state)];
        if (end.terminal) continue;  // a repeated name keeps its first id
        end.terminal = true;
        end.output = static_cast<int>(id);
        end.outputLength = name.size();
        m_isFirstByte[static_cast<unsigned char>(name[0])] = true;
    }

    // Failure links and outputs, breadth first, so that a state's fail is done before it.
    std::vector<int> order;
    order.reserve(m_states.size());
    // The root's children get no computed link: a lookup from the root would link them to
    // themselves.
    for (const Edge& e : m_states[0].edges) order.push_back(e.target);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int parent = order[k];
        for (const Edge& e : m_states[static_cast<std::size_t>(parent)].edges) {
            int f = m_states[static_cast<std::size_t>(parent)].fail;
            int target = Goto(f, e.byte);
            // With "ab" and "b", the state after "ab" links to the state after "b".
            while (target < 0 && f != 0) {
                f = m_states[static_cast<std::size_t>(f)].fail;
                target = Goto(f, e.byte);
            }
            m_states[static_cast<std::size_t>(e.target)].fail = target < 0 ? 0 : target;
            order.push_back(e.target);
        }
    }
    for (const int s : order) {
        State& state = m_states[static_cast<std::size_t>(s)];
        const State& fail = m_states[static_cast<std::size_t>(state.fail)];
        state.nextOutput = fail.terminal ? state.fail : fail.nextOutput;
        // A state that ends no name takes the longest one from its link: with "abc" and "b", the
        // state after "ab" reports "b", length 1.
        if (!state.terminal) {
            state.output = fail.output;
            state.outputLength = fail.outputLength;
        }
        // Two stands for two or more.
        state.outputCount = static_cast<unsigned char>(
            std::min(2, (state.terminal ? 1 : 0) + static_cast<int>(fail.outputCount)));
    }

    int firstBytes = 0;
    for (int b = 0; b < 256; ++b) {
        if (!m_isFirstByte[b]) continue;
        ++firstBytes;
        m_singleFirstByte = b;
    }
    // Several first bytes, or no names, give -1.
    if (firstBytes != 1) m_singleFirstByte = -1;
    BuildTable();
}

int CNameSearch::Goto(int state, unsigned char byte) const {
    const std::vector<Edge>& edges = m_states[static_cast<std::size_t>(state)].edges;
    const auto at = std::lower_bound(edges.begin(), edges.end(), byte,
                                     [](const Edge& e, unsigned char b) { return e.byte < b; });
    return at != edges.end() && at->byte == byte ? at->target : -1;
}

// The full transition table, over classes of the bytes that occur in names.
void CNameSearch::BuildTable() {
    bool used[256] = {};
    for (const State& state : m_states)
        for (const Edge& e : state.edges) used[e.byte] = true;
    std::size_t classes = 1;
    // Bytes in no name share class 0. With "ab" and "b", "a" is class 1 and "b" class 2.
    for (int b = 0; b < 256; ++b) m_classOf[b] = used[b] ? static_cast<unsigned char>(classes++) : 0;
    // At 64 classes the table may cover 16384 states. Past either limit it stays empty.
    if (classes > 255 || m_states.size() * classes > kMaxTableEntries) {
        for (unsigned char& c : m_classOf) c = 0;
        return;
    }
    m_classCount = classes;
    m_table.assign(m_states.size() * classes, 0);
    std::vector<int> order{0};
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int s = order[k];
        const State& state = m_states[static_cast<std::size_t>(s)];
        std::int32_t* row = &m_table[static_cast<std::size_t>(s) * classes];
        // Breadth first order has completed the link's row already. The state's own edges then
        // overwrite the copy: with "ab" and "b", "b" after "a" leads to "ab", not to "b".
        if (s != 0) {
            const std::int32_t* failRow = &m_table[static_cast<std::size_t>(state.fail) * classes];
            std::copy(failRow, failRow + classes, row);
        }
        for (const Edge& e : state.edges) {
            row[m_classOf[e.byte]] = e.target;
            order.push_back(e.target);
        }
    }
}
