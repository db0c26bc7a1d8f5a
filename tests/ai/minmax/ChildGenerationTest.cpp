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
constexpr int X = Tile::TYPE_CROSS;
constexpr int O = Tile::TYPE_CIRCLE;

// A node for the searching side `searcher` on the pieces of `rows`, its boards built as the
// engines build theirs.
struct NodeFixture {
    NodeFixture(const char* rows, int searcher, int length)
        : player(Evaluated(rows, searcher, length)),
          oponent(Evaluated(rows, Tile::ReverseSymbol(searcher), length)) {
        node.SetBoards(&player, &oponent);
    }
    Board player;
    Board oponent;
    Node node;
};

std::vector<std::pair<int, int>> Moves(const Node& node) {
    std::vector<std::pair<int, int>> moves;
    for (const auto& child : node._Children) {
        moves.emplace_back(child->_Move->_X, child->_Move->_Y);
    }
    return moves;
}

TEST(ChildGeneration, CentreCircleGivesTheFourCornersOfTheCircleBoard) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    auto& children = method.GetChildren(f.node, true, X, 4, 3);
    EXPECT_EQ(&children, &f.node._Children);
    EXPECT_EQ(Moves(f.node), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 2}, {2, 2}}));
    for (const auto& child : f.node._Children) {
        EXPECT_EQ(child->_Move, &f.oponent(child->_Move->_X, child->_Move->_Y))
            << "the move is the circle board's own position";
        EXPECT_EQ(child->_Score, -2147483648.0f);
        EXPECT_TRUE(child->_Children.empty());
        // The move is a cross on both new boards, and the parent's boards are untouched.
        EXPECT_EQ(child->_PlayerBoardState()(child->_Move->_X, child->_Move->_Y)._Type, X);
        EXPECT_EQ(child->_OponentBoardState()(child->_Move->_X, child->_Move->_Y)._Type, X);
        EXPECT_EQ(child->_Move->_Type, Tile::TYPE_NONE);
    }
}

TEST(ChildGeneration, ChildBoardsAreRebuiltFromScratchForEachSide) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, true, X, 4, 3);
    Node& corner = *f.node._Children.front();  // cross at (0, 0)
    Board crossBoard = Evaluated("X../.O./...", X, 3);
    Board circleBoard = Evaluated("X../.O./...", O, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Position& a = corner._PlayerBoardState()(x, y);
            const Position& b = corner._OponentBoardState()(x, y);
            EXPECT_EQ(a._Type, crossBoard(x, y)._Type);
            EXPECT_EQ(a._CostSum, crossBoard(x, y)._CostSum);
            EXPECT_EQ(a._SumExpandWaysAndCostSum, crossBoard(x, y)._SumExpandWaysAndCostSum);
            EXPECT_EQ(b._CostSum, circleBoard(x, y)._CostSum);
            EXPECT_EQ(b._SumExpandWaysAndCostSum, circleBoard(x, y)._SumExpandWaysAndCostSum);
        }
    }
}

TEST(ChildGeneration, NodeWithChildrenIsReturnedUnchanged) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, true, X, 4, 3);
    const Node* first = f.node._Children.front().get();
    method.GetChildren(f.node, true, X, 4, 3);
    ASSERT_EQ(f.node._Children.size(), 4u);
    EXPECT_EQ(f.node._Children.front().get(), first);
}

TEST(ChildGeneration, OneChildAllowedMeansNoValueGroupAndNoChild) {
    NodeFixture f(".../.O./...", X, 3);
    ExpandCosSumWithOponentPositions method;
    EXPECT_TRUE(method.GetChildren(f.node, true, X, 1, 3).empty());
}

TEST(ChildGeneration, CellRankedFirstOnBothBoardsCountsOnce) {
    // On an empty 3 x 3 board both sides rank the centre alone at the top (one value group
    // each with two children allowed): one child, not two.
    NodeFixture f(".../.../...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, true, X, 2, 3);
    EXPECT_EQ(Moves(f.node), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(f.node._Children.front()->_Move, &f.player(1, 1)) << "the first board's position";
}

TEST(ChildGeneration, OtherSidesMoveCarriesItsSymbolAndTheMinimumStart) {
    // X searches; O moves in the children.
    NodeFixture f("X../.../...", X, 3);
    ExpandCosSumWithOponentPositions method;
    method.GetChildren(f.node, false, O, 4, 3);
    ASSERT_FALSE(f.node._Children.empty());
    for (const auto& child : f.node._Children) {
        const int mx = child->_Move->_X;
        const int my = child->_Move->_Y;
        EXPECT_EQ(child->_Score, 2147483648.0f);
        EXPECT_EQ(child->_PlayerBoardState()(mx, my)._Type, O);
        EXPECT_EQ(child->_OponentBoardState()(mx, my)._Type, O);
        // The searching side's costs come only from the crosses: rebuilt from the child's pieces.
        Board pieces = testing::Picture("X../.../...");
        pieces(mx, my)._Type = O;
        std::string rows;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const int t = pieces(x, y)._Type;
                rows += t == X ? 'X' : t == O ? 'O' : '.';
            }
            rows += y < 2 ? "/" : "";
        }
        Board expected = Evaluated(rows, X, 3);
        for (int i = 0; i < 9; ++i) {
            EXPECT_FLOAT_EQ(child->_PlayerBoardState().States()[i]._CostSum,
                            expected.States()[i]._CostSum);
        }
    }
    // The centre, which blocks the cross's lines, ranks highest of all: on the cross's board.
    EXPECT_EQ(f.node._Children.front()->_Move, &f.player(1, 1));
}

// The boards a child should have: its pieces marked, the costs of each side's pieces added in
// the parent's row-major order followed by the move, the empty cells expanded.
Board Expected(Board& symbols, int side, const Position& move, int length) {
    std::vector<Position*> pieces;
    for (Position* p : symbols.GetPlayerPositions(side)) {
        if (p->_X != move._X || p->_Y != move._Y) {
            pieces.push_back(p);
        }
    }
    if (symbols(move._X, move._Y)._Type == side) {
        pieces.push_back(&symbols(move._X, move._Y));
    }
    Board board(symbols.W(), symbols.H());
    std::vector<Tile> tiles;
    for (const Position& p : symbols.States()) {
        if (p._Type != Tile::TYPE_NONE) {
            tiles.emplace_back(p._X, p._Y, p._Type);
        }
    }
    BoardHelper::SetTiles(tiles, board);
    BoardHelper::SumBoard(side, board, pieces, length);
    BoardHelper::ExpandBoard(board.GetEmptyPositions(), board, side, length);
    return board;
}

void ExpectTreeBoards(Node& node, int searcher, int length, int& checked) {
    for (auto& child : node._Children) {
        Board symbols(child->_PlayerBoardState());
        const Position move = *child->_Move;
        Board player = Expected(symbols, searcher, move, length);
        Board oponent = Expected(symbols, Tile::ReverseSymbol(searcher), move, length);
        for (std::size_t i = 0; i < player.States().size(); ++i) {
            ASSERT_EQ(std::memcmp(&player.States()[i], &child->_PlayerBoardState().States()[i],
                                  sizeof(Position)),
                      0);
            ASSERT_EQ(std::memcmp(&oponent.States()[i], &child->_OponentBoardState().States()[i],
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
    BoardHelper::ExpandBoard(f.oponent.GetEmptyPositions(), f.oponent, O, 4);
    MinMax search(4, 4, X, std::make_shared<BasicPointsForWinFunction>(),
                  std::make_shared<ExpandCosSumWithOponentPositions>());
    f.node._Score = -2147483648.0f;
    search.ProcessNode(f.node, O, 2);
    int checked = 0;
    ExpectTreeBoards(f.node, X, 4, checked);
    EXPECT_GT(checked, 4);
}

TEST(ChildGeneration, EveryNodeOfASearchHasTheBoardsOfAFreshRebuild) {
    NodeFixture f("......./..O..../..XOX../...XO../..O.X../......./.......", X, 4);
    MinMax search(4, 4, X, std::make_shared<BasicPointsForWinFunction>(),
                  std::make_shared<ExpandCosSumWithOponentPositions>());
    f.node._Score = -2147483648.0f;
    search.ProcessNode(f.node, O, 3);
    int checked = 0;
    ExpectTreeBoards(f.node, X, 4, checked);
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace noughts::ai
