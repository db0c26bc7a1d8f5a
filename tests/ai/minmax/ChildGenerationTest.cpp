/*
 * Checks the children that ExpandCosSumWithOponentPositions gives a node: which moves they hold,
 * in which order, with which starting score, and the two boards each one carries. NodeFixture
 * evaluates one picture for both sides and hangs the boards on a node; GetChildren then fills that
 * node's own list. The later tests let MinMax grow a tree from such a node, then walk it and
 * compare each child's boards with ones rebuilt through BoardHelper. A child's move points into a
 * board of its parent, so the parent's boards must outlive the children.
 */
#include "ai/minmax/ExpandCosSumWithOponentPositions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <cstring>
#include "TestBoards.h"
#include "ai/Tile.h"
#include "ai/minmax/BasicPointsForWinFunction.h"
#include "ai/minmax/MinMax.h"

namespace noughts::ai {
namespace {

using testing::Evaluated;
using testing::O;
using testing::X;

// A node for the searching side `searcher` on the pieces of `rows`, its boards built as the
// engines build theirs.
struct NodeFixture {
    NodeFixture(const char* rows, int searcher, int length)
        : player(Evaluated(rows, searcher, length)),
          opponent(Evaluated(rows, Tile::ReverseSymbol(searcher), length)) {
        // The node gets the addresses of the two members, so the fixture must stay alive and in
        // place while the node is used.
        node.SetBoards(&player, &opponent);
    }
    // The boards are declared before node and are therefore destroyed after it, which keeps the
    // positions its children point to valid until the children are gone.
    Board player;
    Board opponent;
    Node node;
};

std::vector<std::pair<int, int>> Moves(const Node& node) {
    std::vector<std::pair<int, int>> moves;
    // Keeps the order of the children, so a test can check the ranking as well as the set of
    // moves.
    for (const auto& child : node.children) {
        moves.emplace_back(child->move->x, child->move->y);
    }
    return moves;
}

TEST(ChildGeneration, CentreCircleGivesTheFourCornersOfTheCircleBoard) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    auto& children = method.GetChildren(f.node, true, X, 4, 3);
    EXPECT_EQ(&children, &f.node.children);
    EXPECT_EQ(Moves(f.node), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
    for (const auto& child : f.node.children) {
        EXPECT_EQ(child->move, &f.opponent(child->move->x, child->move->y))
            << "the move is the circle board's own position";
        // This is -2^31, a power of two that a float holds exactly, so plain equality is enough.
        // Children of the other side's move start at +2^31 instead.
        EXPECT_EQ(child->score, -2147483648.0f);
        EXPECT_TRUE(child->children.empty());
        // The move is a cross on both new boards, and the parent's boards are untouched.
        EXPECT_EQ(child->PlayerBoardState()(child->move->x, child->move->y).type, X);
        EXPECT_EQ(child->OpponentBoardState()(child->move->x, child->move->y).type, X);
        // The cell is still empty on the parent's board, which shows that the child marked its
        // move on boards of its own.
        EXPECT_EQ(child->move->type, Tile::TYPE_NONE);
    }
}

TEST(ChildGeneration, ChildBoardsAreRebuiltFromScratchForEachSide) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, true, X, 4, 3);
    // The corners come in row order, so the first child is the one at (0, 0), matching the X in
    // the pictures below.
    Node& corner = *f.node.children.front();  // cross at (0, 0)
    Board crossBoard = Evaluated("X../.O./...", X, 3);
    Board circleBoard = Evaluated("X../.O./...", O, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Position& a = corner.PlayerBoardState()(x, y);
            const Position& b = corner.OpponentBoardState()(x, y);
            EXPECT_EQ(a.type, crossBoard(x, y).type);
            EXPECT_EQ(a.costSum, crossBoard(x, y).costSum);
            EXPECT_EQ(a.sumExpandWaysAndCostSum, crossBoard(x, y).sumExpandWaysAndCostSum);
            EXPECT_EQ(b.costSum, circleBoard(x, y).costSum);
            EXPECT_EQ(b.sumExpandWaysAndCostSum, circleBoard(x, y).sumExpandWaysAndCostSum);
        }
    }
}

TEST(ChildGeneration, NodeWithChildrenIsReturnedUnchanged) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, true, X, 4, 3);
    // The address is kept because a list thrown away and built again could hold equal moves and
    // the same count; only the same node object shows that nothing was redone.
    const Node* first = f.node.children.front().get();
    method.GetChildren(f.node, true, X, 4, 3);
    ASSERT_EQ(f.node.children.size(), 4u);
    EXPECT_EQ(f.node.children.front().get(), first);
}

TEST(ChildGeneration, OneChildAllowedMeansNoValueGroupAndNoChild) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    // Eight cells are free, yet an empty list is the right answer: a caller cannot take it as a
    // sign of a full board.
    EXPECT_TRUE(method.GetChildren(f.node, true, X, 1, 3).empty());
}

TEST(ChildGeneration, CellRankedFirstOnBothBoardsCountsOnce) {
    // On an empty 3 x 3 board both sides rank the centre alone at the top (one value group
    // each with two children allowed): one child, not two.
    NodeFixture f(".../.../...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, true, X, 2, 3);
    EXPECT_EQ(Moves(f.node), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(f.node.children.front()->move, &f.player(1, 1)) << "the first board's position";
}

TEST(ChildGeneration, OtherSidesMoveCarriesItsSymbolAndTheMinimumStart) {
    // X searches; O moves in the children.
    NodeFixture f("X../.../...", X, 3);
    ExpandCosSumWithOponentPositions method;
    // The flag is false and the symbol is O, while the fixture's player board stays evaluated for
    // X, the searching side.
    method.GetChildren(f.node, false, O, 4, 3);
    ASSERT_FALSE(f.node.children.empty());
    for (const auto& child : f.node.children) {
        const int mx = child->move->x;
        const int my = child->move->y;
        EXPECT_EQ(child->score, 2147483648.0f);
        EXPECT_EQ(child->PlayerBoardState()(mx, my).type, O);
        EXPECT_EQ(child->OpponentBoardState()(mx, my).type, O);
        // The searching side's costs come only from the crosses: rebuilt from the child's pieces.
        Board pieces = testing::Picture("X../.../...");
        // Evaluated takes its pieces as text, so the move is set on a picture and the picture is
        // written out again: a move at (1, 1) gives "X../.O./...".
        pieces(mx, my).type = O;
        std::string rows;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const int t = pieces(x, y).type;
                rows += t == X ? 'X' : t == O ? 'O' : '.';
            }
            rows += y < 2 ? "/" : "";
        }
        Board expected = Evaluated(rows, X, 3);
        for (int i = 0; i < 9; ++i) {
            // EXPECT_FLOAT_EQ accepts a difference of up to 4 units in the last place, unlike the
            // byte comparison used for the search trees below.
            EXPECT_FLOAT_EQ(child->PlayerBoardState().States()[i].costSum,
                            expected.States()[i].costSum);
        }
    }
    // The centre, which blocks the cross's lines, ranks highest of all: on the cross's board.
    EXPECT_EQ(f.node.children.front()->move, &f.player(1, 1));
}

// The boards a child should have: its pieces marked, the costs of each side's pieces added in
// the parent's row-major order followed by the move, the empty cells expanded.
Board Expected(Board& symbols, int side, const Position& move, int length) {
    // The move is already on symbols, so it is left out here and added last: crosses on cells 1, 5
    // and 7 with the move on 5 are summed as 1, 7, 5. Summed in plain row order, the floats could
    // differ in their last bits and fail the byte comparison.
    std::vector<Position*> pieces;
    for (Position* p : symbols.GetPlayerPositions(side)) {
        if (p->x != move.x || p->y != move.y) {
            pieces.push_back(p);
        }
    }
    // The mover is read from the child's symbols, not from move, whose own type is the parent's
    // view of the cell. If the other side moved, nothing is added and the list stays in row order.
    if (symbols(move.x, move.y).type == side) {
        pieces.push_back(&symbols(move.x, move.y));
    }
    Board board(symbols.W(), symbols.H());
    std::vector<Tile> tiles;
    for (const Position& p : symbols.States()) {
        if (p.type != Tile::TYPE_NONE) {
            tiles.emplace_back(p.x, p.y, p.type);
        }
    }
    BoardHelper::SetTiles(tiles, board);
    BoardHelper::SumBoard(side, board, pieces, length);
    BoardHelper::ExpandBoard(board.GetEmptyPositions(), board, side, length);
    return board;
}

// Walks the tree depth first and counts a child once both its boards match. A failed ASSERT leaves
// only the current call: that child's remaining siblings and its subtree are skipped, while the
// callers go on with theirs.
void ExpectTreeBoards(Node& node, int searcher, int length, int& checked) {
    for (auto& child : node.children) {
        // One copy serves both sides, since the player and opponent boards of a child carry the
        // same pieces and differ only in their values.
        Board symbols(child->PlayerBoardState());
        const Position move = *child->move;
        Board player = Expected(symbols, searcher, move, length);
        Board opponent = Expected(symbols, Tile::ReverseSymbol(searcher), move, length);
        for (std::size_t i = 0; i < player.States().size(); ++i) {
            ASSERT_EQ(std::memcmp(&player.States()[i], &child->PlayerBoardState().States()[i],
                                  sizeof(Position)),
                      0);
            ASSERT_EQ(std::memcmp(&opponent.States()[i], &child->OpponentBoardState().States()[i],
                                  sizeof(Position)),
                      0);
        }
        ++checked;
        ExpectTreeBoards(*child, searcher, length, checked);
    }
}

TEST(ChildGeneration, ChildrenOfARootWithStaleValuesStillGetFreshBoards) {
    // The root's boards carry values no fresh rebuild gives (expanded twice): its children
    // are rebuilt from their pieces alone.
    NodeFixture f("......./..O..../..XOX../...XO../..O.X../......./.......", X, 4);
    BoardHelper::ExpandBoard(f.player.GetEmptyPositions(), f.player, X, 4);
    BoardHelper::ExpandBoard(f.opponent.GetEmptyPositions(), f.opponent, O, 4);
    MinMax search(4, 4, X, std::make_shared<BasicPointsForWinFunction>(),
                  std::make_shared<ExpandCosSumWithOponentPositions>());
    // The root was not made by GetChildren, so its starting score is set by hand before the search
    // reads it.
    f.node.score = -2147483648.0f;
    search.ProcessNode(f.node, O, 2);
    int checked = 0;
    ExpectTreeBoards(f.node, X, 4, checked);
    // Without a lower bound an empty tree would pass, because the walk would then have nothing to
    // compare.
    EXPECT_GT(checked, 4);
}

TEST(ChildGeneration, EveryNodeOfASearchHasTheBoardsOfAFreshRebuild) {
    NodeFixture f("......./..O..../..XOX../...XO../..O.X../......./.......", X, 4);
    MinMax search(4, 4, X, std::make_shared<BasicPointsForWinFunction>(),
                  std::make_shared<ExpandCosSumWithOponentPositions>());
    f.node.score = -2147483648.0f;
    // The last argument is one higher than in the test above, and the walk must match at least 21
    // children instead of 5.
    search.ProcessNode(f.node, O, 3);
    int checked = 0;
    ExpectTreeBoards(f.node, X, 4, checked);
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace noughts::ai
