/*
 * Keeps weighted pieces in a treap ordered by place, with no stored key, so that what stands
 * before a piece is summed along one walk to the root. Insert and Remove cut the tree by rank with
 * Split and join the parts with Merge; Build makes a whole tree at once. Searches go down by the
 * subtree sums, ranks and positions go up by the parent links, so every change has to renew both.
 */
#include "macros/CPieceTree.h"

// xorshift32: the same tree shape on every platform.
std::uint32_t CPieceTree::NextPriority() {
    // The state must not be 0: shifts and xors of 0 give 0 for ever, and with equal priorities
    // Build would make a chain.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    return m_seed;
}

// The treap of the pieces with their priorities, made along its right spine:
// each piece takes the spine's nodes of lower priority as its left subtree.
void CPieceTree::Build(const std::vector<std::size_t>& lengths, const std::vector<std::size_t>& lineFeeds) {
    const std::size_t count = lengths.size();
    m_nodes.assign(count, Node{});
    std::vector<std::ptrdiff_t> spine;
    for (std::size_t i = 0; i < count; ++i) {
        const std::ptrdiff_t id = static_cast<std::ptrdiff_t>(i);
        Node& node = m_nodes[i];
        node.priority = NextPriority();
        node.length = lengths[i];
        node.lineFeeds = lineFeeds[i];
        std::ptrdiff_t below = -1;
        // The last node popped tops the others popped, so it alone becomes the left child. With
        // priorities 9, 2, 5 the third piece pops the 2, takes it as left child and replaces it as
        // right child of the 9.
        while (!spine.empty() && m_nodes[spine.back()].priority < node.priority) {
            below = spine.back();
            spine.pop_back();
        }
        node.left = below;
        if (below != -1) m_nodes[below].parent = id;
        if (!spine.empty()) {
            m_nodes[spine.back()].right = id;
            node.parent = spine.back();
        }
        spine.push_back(id);
    }
    m_root = spine.empty() ? -1 : spine.front();
    // The sums from the leaves up: every node after its children.
    std::vector<std::ptrdiff_t> order;
    order.reserve(count);
    if (m_root != -1) order.push_back(m_root);
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const std::ptrdiff_t child : {m_nodes[order[i]].left, m_nodes[order[i]].right})
            if (child != -1) order.push_back(child);
    }
    for (std::size_t i = order.size(); i-- > 0;) Update(order[i]);
}

void CPieceTree::Insert(std::ptrdiff_t id, std::ptrdiff_t after, std::size_t length, std::size_t lineFeeds) {
    // Growing can move the nodes, so it comes before the reference is taken.
    if (static_cast<std::size_t>(id) >= m_nodes.size()) m_nodes.resize(static_cast<std::size_t>(id) + 1);
    Node& node = m_nodes[id];
    node = Node{};
    node.priority = NextPriority();
    node.length = length;
    node.lineFeeds = lineFeeds;
    Update(id);
    std::ptrdiff_t left = -1, right = -1;
    // Ranks count from 0, so RankOf(after) + 1 pieces go left, the piece after being the last of
    // them.
    Split(m_root, after == -1 ? 0 : RankOf(after) + 1, left, right);
    m_root = Merge(Merge(left, id), right);
    m_nodes[m_root].parent = -1;
}

void CPieceTree::Remove(std::ptrdiff_t id) {
    std::ptrdiff_t left = -1, middle = -1, right = -1;
    // The first cut leaves the piece at the front of the right part, the second takes it off
    // alone. Its node stays in the vector, outside the tree.
    Split(m_root, RankOf(id), left, right);
    Split(right, 1, middle, right);
    m_root = Merge(left, right);
    if (m_root != -1) m_nodes[m_root].parent = -1;
}

void CPieceTree::SetWeights(std::ptrdiff_t id, std::size_t length, std::size_t lineFeeds) {
    m_nodes[id].length = length;
    m_nodes[id].lineFeeds = lineFeeds;
    // Only the sums from here to the root include this piece; going upwards, each Update reads a
    // child already renewed.
    for (std::ptrdiff_t at = id; at != -1; at = m_nodes[at].parent) Update(at);
}

std::size_t CPieceTree::RankOf(std::ptrdiff_t id) const {
    std::size_t rank = CountOf(m_nodes[id].left);
    for (std::ptrdiff_t at = id; m_nodes[at].parent != -1; at = m_nodes[at].parent) {
        const std::ptrdiff_t parent = m_nodes[at].parent;
        if (m_nodes[parent].right == at) rank += CountOf(m_nodes[parent].left) + 1;
    }
    return rank;
}

std::size_t CPieceTree::PositionOf(std::ptrdiff_t id) const {
    return SumBefore(id, &Node::length, &Node::sumLength);
}

std::size_t CPieceTree::LineFeedsBefore(std::ptrdiff_t id) const {
    return SumBefore(id, &Node::lineFeeds, &Node::sumLineFeeds);
}

// The sum of one weight over the pieces before the piece: its left subtree,
// and each ancestor it lies right of with that ancestor's left subtree.
std::size_t CPieceTree::SumBefore(std::ptrdiff_t id, std::size_t Node::*own, std::size_t Node::*sum) const {
    const auto subtree = [this, sum](std::ptrdiff_t at) { return at == -1 ? 0 : m_nodes[at].*sum; };
    std::size_t total = subtree(m_nodes[id].left);
    for (std::ptrdiff_t at = id; m_nodes[at].parent != -1; at = m_nodes[at].parent) {
        const Node& parent = m_nodes[m_nodes[at].parent];
        if (parent.right == at) total += subtree(parent.left) + parent.*own;
    }
    return total;
}

std::ptrdiff_t CPieceTree::PieceAt(std::size_t position, std::size_t& offset) const {
    // Below this bound the position always lies inside the current subtree, so the descent never
    // reaches a missing child. On -1, offset is left as it was.
    if (position >= Length()) return -1;
    std::ptrdiff_t at = m_root;
    for (;;) {
        const Node& node = m_nodes[at];
        const std::size_t before = node.left == -1 ? 0 : m_nodes[node.left].sumLength;
        if (position < before) {
            at = node.left;
        } else if (position < before + node.length) {
            offset = position - before;
            return at;
        } else {
            // Pieces of length 0 are passed over: with lengths 3, 0, 4 and the middle one as root,
            // position 3 becomes 0 and goes right, to offset 0 of the third.
            position -= before + node.length;
            at = node.right;
        }
    }
}

std::ptrdiff_t CPieceTree::PieceWithLineFeed(std::size_t number) const {
    if (number == 0 || number > LineFeeds()) return -1;
    std::ptrdiff_t at = m_root;
    for (;;) {
        const Node& node = m_nodes[at];
        const std::size_t before = node.left == -1 ? 0 : m_nodes[node.left].sumLineFeeds;
        // Numbers count from 1, so the left subtree's last line feed has the number before itself:
        // hence <= where PieceAt has <.
        if (number <= before) {
            at = node.left;
        } else if (number <= before + node.lineFeeds) {
            return at;
        } else {
            number -= before + node.lineFeeds;
            at = node.right;
        }
    }
}

void CPieceTree::Update(std::ptrdiff_t id) {
    Node& node = m_nodes[id];
    node.count = 1;
    node.sumLength = node.length;
    node.sumLineFeeds = node.lineFeeds;
    for (const std::ptrdiff_t child : {node.left, node.right}) {
        if (child == -1) continue;
        const Node& c = m_nodes[child];
        node.count += c.count;
        node.sumLength += c.sumLength;
        node.sumLineFeeds += c.sumLineFeeds;
    }
}

// The first count pieces of the tree into left, the rest into right.
void CPieceTree::Split(std::ptrdiff_t root, std::size_t count, std::ptrdiff_t& left, std::ptrdiff_t& right) {
    if (root == -1) {
        left = right = -1;
        return;
    }
    Node& node = m_nodes[root];
    // With 3 pieces in the left subtree and count 3 the root goes right; with count 5 it goes
    // left, along with 5 - 3 - 1 = 1 piece of its right subtree.
    if (CountOf(node.left) >= count) {
        std::ptrdiff_t innerRight = -1;
        Split(node.left, count, left, innerRight);
        m_nodes[root].left = innerRight;
        if (innerRight != -1) m_nodes[innerRight].parent = root;
        right = root;
    } else {
        std::ptrdiff_t innerLeft = -1;
        Split(node.right, count - CountOf(node.left) - 1, innerLeft, right);
        m_nodes[root].right = innerLeft;
        if (innerLeft != -1) m_nodes[innerLeft].parent = root;
        left = root;
    }
    // Each part leaves as a tree of its own: the upward walks stop only at parent -1, so an old
    // link would lead them into the other part.
    m_nodes[root].parent = -1;
    Update(root);
    if (left != -1) m_nodes[left].parent = -1;
    if (right != -1) m_nodes[right].parent = -1;
}

std::ptrdiff_t CPieceTree::Merge(std::ptrdiff_t left, std::ptrdiff_t right) {
    if (left == -1) return right;
    if (right == -1) return left;
    // All of left stands before all of right. The higher priority goes on top, which keeps the
    // expected depth logarithmic; neither side is empty here, so merged is a real node.
    if (m_nodes[left].priority > m_nodes[right].priority) {
        const std::ptrdiff_t merged = Merge(m_nodes[left].right, right);
        m_nodes[left].right = merged;
        m_nodes[merged].parent = left;
        Update(left);
        return left;
    }
    const std::ptrdiff_t merged = Merge(left, m_nodes[right].left);
    m_nodes[right].left = merged;
    m_nodes[merged].parent = right;
    Update(right);
    return right;
}
