#pragma once
// The pieces of a text in text order, as a balanced tree (an implicit treap)
// that sums their byte lengths and line feeds: a piece's position, the piece
// at a position and the nearest piece with a line feed before or after one
// each cost O(log n), however long the line they stand on.
//
// Pieces are named by ids from 0 that the caller hands out; an id is in the
// tree from Insert to Remove.
#include <cstddef>
#include <cstdint>
#include <vector>

class CPieceTree {
public:
    // The tree of pieces 0 to n - 1 in that order, with their lengths and
    // line feeds, in O(n).
    void Build(const std::vector<std::size_t>& lengths, const std::vector<std::size_t>& lineFeeds);
    // Puts the piece in after the piece after (-1: first).
    void Insert(std::ptrdiff_t id, std::ptrdiff_t after, std::size_t length, std::size_t lineFeeds);
    void Remove(std::ptrdiff_t id);
    void SetWeights(std::ptrdiff_t id, std::size_t length, std::size_t lineFeeds);

    std::size_t Length() const { return m_root == -1 ? 0 : m_nodes[m_root].sumLength; }
    // The sum of the lengths, and of the line feeds, of the pieces before the piece.
    std::size_t PositionOf(std::ptrdiff_t id) const;
    std::size_t LineFeedsBefore(std::ptrdiff_t id) const;
    // The piece that holds the byte at the position, and the byte's offset in
    // it; -1 when the position is at or beyond the end.
    std::ptrdiff_t PieceAt(std::size_t position, std::size_t& offset) const;
    // The piece that holds the line feed with this number, counted from 1.
    std::ptrdiff_t PieceWithLineFeed(std::size_t number) const;
    std::size_t LineFeeds() const { return m_root == -1 ? 0 : m_nodes[m_root].sumLineFeeds; }

private:
    struct Node {
        std::ptrdiff_t left = -1;
        std::ptrdiff_t right = -1;
        std::ptrdiff_t parent = -1;
        std::uint32_t priority = 0;
        std::size_t count = 1;
        std::size_t length = 0;
        std::size_t lineFeeds = 0;
        std::size_t sumLength = 0;
        std::size_t sumLineFeeds = 0;
    };

    std::uint32_t NextPriority();
    std::size_t RankOf(std::ptrdiff_t id) const;
    std::size_t SumBefore(std::ptrdiff_t id, std::size_t Node::*own, std::size_t Node::*sum) const;
    void Update(std::ptrdiff_t id);
    void Split(std::ptrdiff_t root, std::size_t count, std::ptrdiff_t& left, std::ptrdiff_t& right);
    std::ptrdiff_t Merge(std::ptrdiff_t left, std::ptrdiff_t right);
    std::size_t CountOf(std::ptrdiff_t id) const { return id == -1 ? 0 : m_nodes[id].count; }

    std::vector<Node> m_nodes;
    std::ptrdiff_t m_root = -1;
    std::uint32_t m_seed = 2463534242u;
};
