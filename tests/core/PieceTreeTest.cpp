// The piece tree against a plain list of the same pieces: positions, the piece
// at a position and the pieces of line feeds, made in one go and after random
// inserts, removals and new weights.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "CTextDice.h"
#include "macros/CPieceTree.h"

namespace {

// One piece of the plain list; its position isn't stored but follows from the lengths before it.
struct Weighed {
    std::ptrdiff_t id;
    std::size_t length;
    std::size_t lineFeeds;
};

// Walks the list with running sums and asks the tree for the same values. A failed ASSERT leaves
// only this function, so the caller has to look for it.
void ExpectSameAs(const CPieceTree& tree, const std::vector<Weighed>& list) {
    std::size_t position = 0, lineFeeds = 0;
    for (const Weighed& piece : list) {
        ASSERT_EQ(tree.PositionOf(piece.id), position);
        ASSERT_EQ(tree.LineFeedsBefore(piece.id), lineFeeds);
        // Line feeds count from 1 over the whole text: with 2 before this piece and 2 in it,
        // numbers 3 and 4 must lead here.
        for (std::size_t k = 1; k <= piece.lineFeeds; ++k)
            ASSERT_EQ(tree.PieceWithLineFeed(lineFeeds + k), piece.id);
        // An empty piece skips this loop; the position it shares with the next non-empty piece
        // must yield that one.
        for (std::size_t at = 0; at < piece.length; ++at) {
            std::size_t offset = 0;
            ASSERT_EQ(tree.PieceAt(position + at, offset), piece.id);
            ASSERT_EQ(offset, at);
        }
        position += piece.length;
        lineFeeds += piece.lineFeeds;
    }
    std::size_t offset = 0;
    EXPECT_EQ(tree.Length(), position);
    EXPECT_EQ(tree.LineFeeds(), lineFeeds);
    // The end of the text belongs to no piece, just as the line feed numbers 0 and one past the
    // last don't.
    EXPECT_EQ(tree.PieceAt(position, offset), -1);
    EXPECT_EQ(tree.PieceWithLineFeed(lineFeeds + 1), -1);
    EXPECT_EQ(tree.PieceWithLineFeed(0), -1);
}

TEST(PieceTree, FollowsItsBuildInsertsRemovalsAndNewWeightsAsAList) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        CTextDice dice(seed);
        CPieceTree tree;
        std::vector<Weighed> list;
        // Made in one go first, from none to a few hundred pieces.
        std::vector<std::size_t> lengths, lineFeeds;
        const int built = dice.Below(seed % 4 == 0 ? 300 : 8);
        for (int i = 0; i < built; ++i) {
            lengths.push_back(static_cast<std::size_t>(dice.Below(6)));
            lineFeeds.push_back(lengths.back() == 0 ? 0 : static_cast<std::size_t>(dice.Below(3)));
            // The tree is asked for these ids later, so Build has to number its pieces from 0 in
            // order.
            list.push_back(Weighed{i, lengths.back(), lineFeeds.back()});
        }
        tree.Build(lengths, lineFeeds);
        ExpectSameAs(tree, list);
        // Goes on after the built ids and only rises, so a removed id never comes back.
        std::ptrdiff_t nextId = built;
        for (int step = 0; step < 300; ++step) {
            // An empty list allows only an insert. Otherwise two of the four draws insert, one
            // removes and one sets weights, so the list tends to grow.
            const int what = list.empty() ? 0 : dice.Below(4);
            const std::size_t at =
                list.empty() ? 0 : static_cast<std::size_t>(dice.Below(static_cast<int>(list.size())));
            // Empty pieces too: the text's head may be empty.
            const std::size_t length = static_cast<std::size_t>(dice.Below(6));
            const std::size_t lineFeeds = length == 0 ? 0 : static_cast<std::size_t>(dice.Below(3));
            if (what <= 1) {
                const bool first = list.empty() || dice.Chance(10);
                // The second argument is the piece to insert behind, -1 for the head; list[at]
                // isn't read when the list is empty.
                tree.Insert(nextId, first ? -1 : list[at].id, length, lineFeeds);
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(first ? 0 : at + 1),
                            Weighed{nextId++, length, lineFeeds});
            } else if (what == 2) {
                // The tree goes first, as the erase would leave another piece, or none, at this
                // index.
                tree.Remove(list[at].id);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                tree.SetWeights(list[at].id, length, lineFeeds);
                list[at].length = length;
                list[at].lineFeeds = lineFeeds;
            }
            ExpectSameAs(tree, list);
            // Stops at the first step that differs, since later ones would only repeat the
            // failure; seed and step are enough to replay it.
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "seed " << seed << ", step " << step;
                return;
            }
        }
    }
}

}  // namespace
