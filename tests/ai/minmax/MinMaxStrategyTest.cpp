/*
 * Drives MinMaxStrategy, and the MinMaxAi engine around it, from set positions. Drawn positions go
 * in as a pair of boards, one evaluated for each side, and the answer is either a winning move or
 * null when no win is in reach. A second group replaces evaluation and child generation with
 * tables, which isolates the rule that picks one of the root's children. The last tests go through
 * a GameEngine grid, where the engine still has to answer when the row is blocked.
 */
#include "ai/minmax/MinMaxStrategy.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "TestBoards.h"
#include "ai/Tile.h"
#include "ai/minmax/MinMaxAi.h"

namespace noughts::ai {
namespace {

using testing::Evaluated;
using testing::O;
using testing::Picture;
using testing::X;

// The strategy as an engine drives it: boards of the computer side and the other side.
struct SidesBoards {
    SidesBoards(const char* rows, int computer, int length)
        : own(Evaluated(rows, computer, length)),
          other(Evaluated(rows, Tile::ReverseSymbol(computer), length)) {}
    Board own;
    Board other;
};

// The boards go in first, then the length and side, then the question. The returned pointer refers
// to a cell of the boards in `p`, so `p` must outlive its use.
Position* Ask(MinMaxStrategy& strategy, SidesBoards& p, int computer, int length) {
    strategy.UpdateBoards(p.own, p.other);
    strategy.SetDetails(length, computer);
    return strategy.GetMove();
}

TEST(MinMaxStrategy, PlaysTheImmediateWin) {
    // X completes the top row at (2, 0).
    SidesBoards p("XX./.O./O..", X, 3);
    MinMaxStrategy strategy;
    // (2, 0) is also where the circles would complete their diagonal, so the same move wins and
    // blocks.
    Position* move = Ask(strategy, p, X, 3);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->x, 2);
    EXPECT_EQ(move->y, 0);
    EXPECT_TRUE(move == &p.own(2, 0) || move == &p.other(2, 0));
}

TEST(MinMaxStrategy, SearchesForTheSideAndLengthOfSetDetails) {
    // Circles hold three of a row of four with room at (3, 1); crosses are scattered.
    SidesBoards p("X..../OOO../...X./X..../.....", O, 4);
    // The strategy is built without arguments here, so the side and the length reach it through
    // SetDetails.
    MinMaxStrategy strategy;
    Position* move = Ask(strategy, p, O, 4);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->x, 3);
    EXPECT_EQ(move->y, 1);
}

TEST(MinMaxStrategy, PlaysTheOpenFourThatWinsNextMove) {
    // Three crosses on the fifth row with room on both sides: an open four wins against any
    // reply.
    SidesBoards p(
        "........./........./...O...../....O..../..XXX..../...O...../.....O.../"
        "........./.........",
        X, 5);
    MinMaxStrategy strategy;
    Position* move = Ask(strategy, p, X, 5);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->y, 4);
    // A four from 1 to 4 leaves 0 and 5 open, a four from 2 to 5 leaves 1 and 6. Playing 0 or 6
    // would leave a single completing cell, which the circles could block.
    EXPECT_TRUE(move->x == 1 || move->x == 5) << move->x;
}

TEST(MinMaxStrategy, DeclinesWithoutAWinInReach) {
    SidesBoards p(
        "........./........./........./...X...../....O..../........./........./"
        "........./.........",
        X, 5);
    MinMaxStrategy strategy;
    EXPECT_EQ(Ask(strategy, p, X, 5), nullptr);
}

TEST(MinMaxStrategy, DeclinesOnAWonOrFullBoard) {
    // The circles could still complete their row at (2, 1), yet the crosses' finished row has
    // already ended the game.
    SidesBoards won("XXX/OO./...", O, 3);
    MinMaxStrategy strategy;
    EXPECT_EQ(Ask(strategy, won, O, 3), nullptr);
    // Neither side has a line here; there is just no empty cell left.
    SidesBoards full("XOX/XOO/OXX", X, 3);
    EXPECT_EQ(Ask(strategy, full, X, 3), nullptr);
}

// Children scored by a table, for the choice among the root's children.
class ScoreTable : public IMinMaxEvaluationFunction {
public:
    // Looked up by address, because the children's boards are all drawn empty and could not be
    // told apart by content. An unlisted board scores 0.
    std::map<const Board*, float> values;
    float Evaluate(const Board& board, int, int) override {
        auto it = values.find(&board);
        return it == values.end() ? 0.0f : it->second;
    }
    float GetMaximumValue(int) override { return 100.0f; }
};

class OneChildPerScore : public INodeChildrenSpecificationMethod {
public:
    explicit OneChildPerScore(std::shared_ptr<ScoreTable> table) : table_(std::move(table)) {}
    std::vector<float> scores;
    std::vector<std::unique_ptr<Node>>& GetChildren(Node& node, bool, int, int, int) override {
        for (std::size_t i = 0; i < scores.size(); ++i) {
            auto child = std::make_unique<Node>();
            child->OwnBoards(Picture("..../..../..../...."), Picture("..../..../..../...."));
            // Child i proposes cell i of the root's board, which is how the test turns an expected
            // index into an expected cell.
            child->move = &node.PlayerBoardState().States()[i];
            // The address is taken after OwnBoards, from the board the node now holds, not from
            // the temporaries passed in.
            table_->values[&child->PlayerBoardState()] = scores[i];
            node.children.push_back(std::move(child));
        }
        return node.children;
    }

private:
    std::shared_ptr<ScoreTable> table_;
};

struct ChoiceCase {
    const char* name;
    std::vector<float> scores;
    int chosen;  // index of the child whose move is answered, -1 for none
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name << ": child scores";
    if (c.scores.empty()) {
        *os << " none";
    }
    for (float s : c.scores) {
        *os << " " << s;
    }
}

class RootChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The answer is the earliest child within 0.01 of the best score, provided the score is above 0.
// With 2.0, 2.005 and 1.0 the first is 0.005 short and is chosen; with 2.0 and 2.02 the gap is
// 0.02 and the second is chosen. A best score of exactly 0 proposes nothing.
TEST_P(RootChoice, FirstChildWithinAHundredthOfTheBestAndAbove0) {
    const ChoiceCase& c = GetParam();
    auto table = std::make_shared<ScoreTable>();
    auto children = std::make_shared<OneChildPerScore>(table);
    children->scores = c.scores;
    StrategyParams params;
    params.symbolsToWin = 3;
    params.playerSymbol = X;
    // One level is enough: the children become leaves and take their scores from the table.
    params.depth = 1;
    params.numberOfOptions = 4;
    params.evalFunction = table;
    params.childSpecMethod = children;
    MinMaxStrategy strategy(params);
    EXPECT_EQ(strategy.Depth(), 1);
    Board own = Picture("..../..../..../....");
    Board other = Picture("..../..../..../....");
    strategy.UpdateBoards(own, other);
    strategy.SetDetails(3, X);
    Position* move = strategy.GetMove();
    if (c.chosen < 0) {
        EXPECT_EQ(move, nullptr);
    } else {
        EXPECT_EQ(move, &own.States()[c.chosen]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RootChoice,
    ::testing::Values(ChoiceCase{"Highest", {1.0f, 3.0f, 2.0f}, 1},
                      ChoiceCase{"TieGoesToTheFirstGenerated", {150.0f, 150.0f}, 0},
                      ChoiceCase{"WithinAHundredthCountsAsBest", {2.0f, 2.005f, 1.0f}, 0},
                      ChoiceCase{"AHundredthApartDoesNot", {2.0f, 2.02f}, 1},
                      ChoiceCase{"ZeroIsNoProposal", {0.0f, -1.0f}, -1},
                      ChoiceCase{"AllNegative", {-3.0f, -1.0f}, -1},
                      ChoiceCase{"NoChildren", {}, -1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MinMaxAi, HasOneSearchStrategyOfItsOwn) {
    GameEngine grid;
    grid.NewGrid(5, 5);
    MinMaxAi a(5, 5, 4, grid);
    MinMaxAi b(5, 5, 4, grid);
    // Asserted, because front() below is undefined on an empty vector.
    ASSERT_EQ(a.Strategies().size(), 1u);
    EXPECT_NE(dynamic_cast<MinMaxStrategy*>(a.Strategies().front().get()), nullptr);
    EXPECT_NE(a.Strategies().front(), b.Strategies().front());
}

TEST(MinMaxAi, FinishesARunThroughTheEngine) {
    GameEngine grid;
    grid.NewGrid(5, 5);
    MinMaxAi engine(5, 5, 4, grid);
    for (int x : {0, 1, 2}) {
        grid.SetGrid(x, 2, X);
    }
    grid.SetGrid(0, 0, O);
    // This circle closes the bottom of the last column, so the only four possible there runs over
    // rows 0 to 3.
    grid.SetGrid(4, 4, O);
    grid.SetGrid(3, 2, O);
    grid.SetGrid(1, 1, O);
    engine.m_RequestType = X;
    // The row is blocked at (3, 2): the search finds nothing sure, so the engine falls back...
    Position* move = engine.GetBestMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(grid.At(move->x, move->y).type, Tile::TYPE_NONE);
    // ...and with the column open, the cross wins at once.
    grid.SetGrid(4, 0, X);
    grid.SetGrid(4, 1, X);
    grid.SetGrid(4, 3, X);
    engine.m_RequestType = X;
    move = engine.GetBestMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->x, 4);
    EXPECT_EQ(move->y, 2);
}

}  // namespace
}  // namespace noughts::ai
