/*
 * Tests the search itself, MinMax::ProcessNode, on nodes set up by hand. Stub evaluation and stub
 * children fix what each board is worth and how many replies exist, so a node's resulting score
 * shows the sign, the choice of minimum or maximum and the handling of leaves. The last table uses
 * a real win evaluation to check finished games. X is the searching side throughout, so a value in
 * X's favour counts as positive and one in O's favour as negative.
 */
#include "ai/minmax/MinMax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "TestBoards.h"
#include "ai/Tile.h"
#include "ai/minmax/BasicPointsForWinFunction.h"

namespace noughts::ai {
namespace {

using testing::O;
using testing::Picture;
using testing::X;

// Values by board: each test node has boards of its own.
class TableEvaluation : public IMinMaxEvaluationFunction {
public:
    // Keyed by address and player, since a board can be worth different amounts to each side; an
    // unlisted pair gives 0.
    std::map<std::pair<const Board*, int>, float> values;
    int calls = 0;
    float Evaluate(const Board& board, int, int playerSymbol) override {
        ++calls;
        auto it = values.find({&board, playerSymbol});
        return it == values.end() ? 0.0f : it->second;
    }
    float GetMaximumValue(int) override { return 100.0f; }
};

// Children with prepared boards, built at the first call only.
class PreparedChildren : public INodeChildrenSpecificationMethod {
public:
    int count = 0;
    int calls = 0;
    // Appends `count` new children on each call without looking at what the node already holds, so
    // it relies on the search to ask once per node; `calls` makes that checkable.
    std::vector<std::unique_ptr<Node>>& GetChildren(Node& node, bool isPlayerTurn, int, int,
                                                    int) override {
        ++calls;
        for (int i = 0; i < count; ++i) {
            auto child = std::make_unique<Node>();
            child->OwnBoards(Picture(".../.../..."), Picture(".../.../..."));
            child->score = isPlayerTurn ? -2147483648.0f : 2147483648.0f;
            node.children.push_back(std::move(child));
        }
        return node.children;
    }
};

struct SearchFixture : ::testing::Test {
    // Declared before `search`, whose initialiser uses both pointers; members are initialised in
    // order of declaration.
    std::shared_ptr<TableEvaluation> eval = std::make_shared<TableEvaluation>();
    std::shared_ptr<PreparedChildren> children = std::make_shared<PreparedChildren>();
    // X searches.
    MinMax search{4, 3, X, eval, children};

    // The node gets plain pointers, so the fixture keeps the boards. Each sits behind a unique_ptr
    // so that its address survives growth of the vector, and all stay alive until the test ends,
    // which keeps the addresses used as table keys distinct.
    void Root(Node& node, const char* rows) {
        rootBoards.push_back(std::make_unique<Board>(Picture(rows)));
        rootBoards.push_back(std::make_unique<Board>(Picture(rows)));
        node.SetBoards(rootBoards[rootBoards.size() - 2].get(), rootBoards.back().get());
    }
    std::vector<std::unique_ptr<Board>> rootBoards;
};

TEST_F(SearchFixture, DepthZeroScoresTheMoversValueWithItsSign) {
    for (int mover : {X, O}) {
        Node node;
        Root(node, "X../.O./...");
        eval->values[{&node.PlayerBoardState(), mover}] = 2.5f;
        search.ProcessNode(node, mover, 0);
        EXPECT_FLOAT_EQ(node.score, mover == X ? 2.5f : -2.5f);
        EXPECT_TRUE(node.children.empty());
    }
    EXPECT_EQ(children->calls, 0);
}

TEST_F(SearchFixture, FullBoardWithoutWinnerScoresTheMoverWhateverTheDepth) {
    children->count = 3;
    for (int depth : {1, 4}) {
        Node node;
        Root(node, "XOX/XOO/OXX");
        eval->values[{&node.PlayerBoardState(), O}] = 1.5f;
        // A decoy: with O as mover the value for O counts, so the result is -1.5 and not 2.0.
        eval->values[{&node.PlayerBoardState(), X}] = 2.0f;
        search.ProcessNode(node, O, depth);
        EXPECT_FLOAT_EQ(node.score, -1.5f);
        EXPECT_TRUE(node.children.empty());
    }
    EXPECT_EQ(children->calls, 0);
}

TEST_F(SearchFixture, MinimumWhenTheOtherSideRepliesMaximumWhenTheSearcherDoes) {
    children->count = 3;
    // The node's mover is X, so O replies and the node takes the minimum; and the other way.
    for (int mover : {X, O}) {
        Node node;
        Root(node, ".../.../...");
        node.score = mover == X ? -2147483648.0f : 2147483648.0f;
        // The first search creates the children; only then do their boards have addresses to enter
        // in the table.
        search.ProcessNode(node, mover, 1);
        ASSERT_EQ(node.children.size(), 3u);
        // Redo with the children's values set (the same children are searched again).
        const int replier = Tile::ReverseSymbol(mover);
        const float sign = replier == X ? 1.0f : -1.0f;
        const float scores[3] = {3.0f, -2.0f, 5.0f};
        for (int i = 0; i < 3; ++i) {
            // Values are stored from the replier's view. For replier O, the scores 3, -2 and 5 go
            // in as -3, 2 and -5 and the search negates them back, so the minimum is -2. For
            // replier X they go in unchanged and the maximum is 5.
            eval->values[{&node.children[i]->PlayerBoardState(), replier}] = scores[i] * sign;
        }
        node.score = mover == X ? -2147483648.0f : 2147483648.0f;
        search.ProcessNode(node, mover, 1);
        EXPECT_FLOAT_EQ(node.score, mover == X ? -2.0f : 5.0f);
    }
    // Every node kept the children it was given the first time.
    EXPECT_EQ(children->calls, 2);
}

TEST_F(SearchFixture, EqualChildScoresKeepTheEarlierValue) {
    children->count = 2;
    Node node;
    Root(node, ".../.../...");
    node.score = 2147483648.0f;  // O moved: X replies, maximum
    search.ProcessNode(node, O, 1);
    // +0 then -0 compare equal: the first one stays.
    eval->values[{&node.children[0]->PlayerBoardState(), X}] = 0.0f;
    eval->values[{&node.children[1]->PlayerBoardState(), X}] = -0.0f;
    node.score = 2147483648.0f;
    search.ProcessNode(node, O, 1);
    EXPECT_EQ(node.score, 0.0f);
    // -0.0 compares equal to 0.0, so the check above cannot tell which child was kept; the sign
    // bit can.
    EXPECT_FALSE(std::signbit(node.score));
}

TEST_F(SearchFixture, NodeWithoutChildrenKeepsTheNeutralStartValue) {
    children->count = 0;
    Node node;
    Root(node, ".../.../...");
    node.score = -2147483648.0f;
    search.ProcessNode(node, O, 2);
    // The search overwrites the -2147483648 set above: with X to reply and no children it leaves
    // +2147483648.
    EXPECT_EQ(node.score, 2147483648.0f);
}

struct WinScoreCase {
    const char* name;
    const char* rows;
    int mover;
    int depth;
    float score;
};

void PrintTo(const WinScoreCase& c, std::ostream* os) {
    *os << c.name << ": " << c.rows << " with " << (c.mover == X ? "X" : "O") << " to move, depth "
        << c.depth;
}

class WinScores : public ::testing::TestWithParam<WinScoreCase> {};

// A win found with depth left is worth 50 more: 100 becomes 150 and the diagonal's 114.1 becomes
// 164.1, while at depth 0 the plain value stays. The bonus does not grow with the remaining depth,
// and a line of circles gives the negative.
TEST_P(WinScores, WinBeforeTheHorizonGetsTheBonus) {
    const WinScoreCase& c = GetParam();
    auto children = std::make_shared<PreparedChildren>();
    MinMax search(4, 3, X, std::make_shared<BasicPointsForWinFunction>(), children);
    Board board = Picture(c.rows);
    Node node;
    node.SetBoards(&board, &board);
    search.ProcessNode(node, c.mover, c.depth);
    EXPECT_FLOAT_EQ(node.score, c.score);
    EXPECT_EQ(children->calls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, WinScores,
    ::testing::Values(WinScoreCase{"StraightWithDepth", "XXX/OO./...", X, 2, 150.0f},
                      WinScoreCase{"StraightAtDepthZero", "XXX/OO./...", X, 0, 100.0f},
                      WinScoreCase{"StraightForTheOtherSide", "OOO/XX./...", O, 3, -150.0f},
                      WinScoreCase{"DiagonalWithDepth", "XO./OX./..X", X, 1, 164.1f},
                      WinScoreCase{"DiagonalAtDepthZero", "XO./OX./..X", X, 0, 114.1f},
                      WinScoreCase{"DiagonalForTheOtherSide", "OX./XO./..O", O, 2, -164.1f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::ai
