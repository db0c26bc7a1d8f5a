/*
 * Checks AIEngine on small drawn boards: the thresholds it derives from the run length, how it
 * drives its strategies, and what it plays when they propose nothing. Recording strategies write
 * the engine's calls into one shared list, so the order can be compared across several of them.
 * The fixture draws a picture into a grid and builds an engine on it; GetBestMove then works for
 * the side set in m_RequestType. Tests that depend on chance either script the random draws or
 * repeat the call and compare the answers.
 */
#include "ai/AIEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ai/BoardPictures.h"
#include "ai/strategy/Strategies.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

using engine::LogCapture;
using engine::RandomScript;
using engine::Str;
using testing::Cell;
using testing::CellOf;
using testing::FillGrid;
using testing::Picture;

using testing::O;
using testing::X;

// Records every call it receives; proposes the cell `answer` of the player board when set.
class SpyStrategy : public AIStrategyBase {
public:
    // The list is held by reference and shared by several spies, so it must outlive them and shows
    // the order of calls between strategies, not just within one.
    SpyStrategy(std::string name, std::vector<std::string>& calls, Cell answer = {-1, -1})
        : name_(std::move(name)), calls_(calls), answer_(answer) {}

    // The base version runs first because it stores the board pointers that GetMove and the
    // accessors below read.
    void UpdateBoards(Board& playerBoard, Board& opponentBoard) override {
        AIStrategyBase::UpdateBoards(playerBoard, opponentBoard);
        calls_.push_back(name_ + ".UpdateBoards");
    }
    void UpdateDiagonalCriticalRates(float open, float blocked) override {
        AIStrategyBase::UpdateDiagonalCriticalRates(open, blocked);
        calls_.push_back(Str(name_, ".Diagonal(", open, ",", blocked, ")"));
    }
    void UpdateVerticalCriticalRates(float open, float blocked) override {
        AIStrategyBase::UpdateVerticalCriticalRates(open, blocked);
        calls_.push_back(Str(name_, ".Vertical(", open, ",", blocked, ")"));
    }
    void SetDetails(int symbolsToWin, int playerSymbol) override {
        AIStrategyBase::SetDetails(symbolsToWin, playerSymbol);
        calls_.push_back(Str(name_, ".SetDetails(", symbolsToWin, ",", playerSymbol, ")"));
    }
    // Returns a pointer into the player board, not a copy, so a test can compare addresses with
    // the engine's own board. The default answer {-1, -1} gives null, which makes the engine ask
    // the next strategy.
    Position* GetMove() override {
        calls_.push_back(name_ + ".GetMove");
        return answer_.first < 0 ? nullptr : &(*m_PlayerBoard)(answer_.first, answer_.second);
    }

    Board* PlayerBoard() const { return m_PlayerBoard; }
    Board* OponentBoard() const { return m_OponentBoard; }
    float OpenDiagonal() const { return m_CriticalOpenDiagonalRate; }

private:
    std::string name_;
    std::vector<std::string>& calls_;
    Cell answer_;
};

class AIEngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }

    // Redraws the fixture's one grid, so a test must be done with an earlier engine before it
    // calls this again. The side is set after construction, and GetBestMove needs it to know which
    // board is the player's.
    std::unique_ptr<AIEngine> Engine(const Picture& rows, int toWin, StrategyList strategies,
                                     int side) {
        FillGrid(grid, rows);
        auto e = std::make_unique<AIEngine>(grid.Width(), grid.Height(), toWin, grid,
                                            std::move(strategies));
        e->m_RequestType = side;
        return e;
    }

    GameEngine grid;
    std::vector<std::string> calls;
};

struct ThresholdCase {
    int link;
    float blocked, open, blockedDiagonal, openDiagonal;
};

TEST_F(AIEngineFixture, ThresholdsFollowTheLinkNumber) {
    const ThresholdCase cases[] = {
        {3, 6, 2, 7.656f, 2.828f}, {4, 15, 8, 18.726f, 10.484f}, {5, 28, 18, 34.624f, 22.968f}};
    for (const ThresholdCase& c : cases) {
        grid.NewGrid(9, 9);
        AIEngine e(9, 9, c.link, grid, {});
        EXPECT_EQ(e.BlockedCriticalValue(), c.blocked) << c.link;
        EXPECT_EQ(e.OpenCriticalValue(), c.open) << c.link;
        // The diagonal values contain multiples of 1.414 and need a tolerance; the straight ones
        // are whole numbers and compare exactly.
        EXPECT_FLOAT_EQ(e.BlockedCriticalValueDiagonal(), c.blockedDiagonal) << c.link;
        EXPECT_FLOAT_EQ(e.OpenCriticalValueDiagonal(), c.openDiagonal) << c.link;
    }
}

TEST_F(AIEngineFixture, ConstructionPassesDiagonalThenStraightThresholds) {
    grid.NewGrid(3, 3);
    AIEngine e(
        3, 3, 3, grid,
        {std::make_shared<SpyStrategy>("a", calls), std::make_shared<SpyStrategy>("b", calls)});
    // Open is 2 * 1.414 = 2.828 and blocked is 2 + 4 * 1.414 = 7.656. Passing the floats through
    // Str, as the spy does, gives both texts the same rounding and format.
    const std::string diagonal = Str("(", 2.0f * 1.414f, ",", 2.0f + 4.0f * 1.414f, ")");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Diagonal" + diagonal, "b.Diagonal" + diagonal,
                                               "a.Vertical(2,6)", "b.Vertical(2,6)"}));
}

TEST_F(AIEngineFixture, MoveConfiguresAllStrategiesThenAsksInOrder) {
    auto first = std::make_shared<SpyStrategy>("a", calls);
    auto second = std::make_shared<SpyStrategy>("b", calls, Cell{2, 2});
    auto third = std::make_shared<SpyStrategy>("c", calls, Cell{0, 0});
    auto e = Engine({"X__", "_O_", "___"}, 3, {first, second, third}, O);
    calls.clear();

    Position* move = e->GetBestMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move, &e->BoardCircle()(2, 2));
    EXPECT_EQ(e->OponentType(), X);
    EXPECT_EQ(first->PlayerBoard(), &e->BoardCircle());
    EXPECT_EQ(first->OponentBoard(), &e->BoardCross());
    // Just the last eight calls are compared, since thresholds may be passed again before them.
    // Each step reaches all three strategies before the next begins, and c is not asked for a move
    // because b has already answered.
    const std::vector<std::string> asked(calls.end() - 8, calls.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"a.UpdateBoards", "b.UpdateBoards", "c.UpdateBoards",
                                               "a.SetDetails(3,2)", "b.SetDetails(3,2)",
                                               "c.SetDetails(3,2)", "a.GetMove", "b.GetMove"}));
}

TEST_F(AIEngineFixture, BoardsAreRebuiltForEachSide) {
    auto e = Engine({"X__", "_O_", "___"}, 3, {}, X);
    e->GetBestMove();
    const Board expectCross = testing::EvaluatedBoard({"X__", "_O_", "___"}, X, 3);
    const Board expectCircle = testing::EvaluatedBoard({"X__", "_O_", "___"}, O, 3);
    for (const Position& p : expectCross.States()) {
        const Position& got = e->BoardCross()(p.x, p.y);
        EXPECT_EQ(got.type, p.type);
        EXPECT_EQ(got.costSum, p.costSum);
        EXPECT_EQ(got.sumExpandWaysAndCostSum, p.sumExpandWaysAndCostSum);
        EXPECT_EQ(got.expandValue, p.expandValue);
    }
    for (const Position& p : expectCircle.States()) {
        const Position& got = e->BoardCircle()(p.x, p.y);
        EXPECT_EQ(got.type, p.type);
        EXPECT_EQ(got.costSum, p.costSum);
        EXPECT_EQ(got.sumExpandWaysAndCostSum, p.sumExpandWaysAndCostSum);
    }
}

TEST_F(AIEngineFixture, SharedStrategiesGetTheirEnginesThresholdsBackBeforeEachMove) {
    auto spy = std::make_shared<SpyStrategy>("s", calls);
    GameEngine small;
    FillGrid(small, {"X__", "___", "___"});
    AIEngine three(3, 3, 3, small, {spy});
    GameEngine big;
    big.NewGrid(9, 9);
    AIEngine five(9, 9, 5, big, {spy});
    // The engine built last leaves its open diagonal value for a run of five in the shared spy.
    // Without a new update at move time the 3 x 3 engine would play with 22.968 instead of 2.828.
    EXPECT_FLOAT_EQ(spy->OpenDiagonal(), 22.968f);
    three.m_RequestType = O;
    three.GetBestMove();
    EXPECT_FLOAT_EQ(spy->OpenDiagonal(), 2.828f);
}

struct FallbackCase {
    const char* name;
    Picture rows;
    int side;
    const char* line;
    std::set<Cell> cells;  // the answer lies among these; empty: no answer
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name << ": " << (c.side == X ? "X" : "O") << " to move on";
    for (const std::string& row : c.rows) {
        *os << " " << row;
    }
}

class FallbackTest : public AIEngineFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, WithoutProposalTheEngineTakesTheBestSumOfEitherSide) {
    const FallbackCase& c = GetParam();
    auto e = Engine(c.rows, 3, {}, c.side);
    LogCapture log;
    Position* move = e->GetBestMove();
    if (c.cells.empty()) {
        EXPECT_EQ(move, nullptr);
    } else {
        EXPECT_TRUE(c.cells.count(CellOf(move))) << CellOf(move).first << CellOf(move).second;
    }
    EXPECT_EQ(log.Count(c.line), 1u);
}

// In O__ with a run of three the circle blocks the cross's only row, so the circle alone can win,
// whoever is to move. In XO_ each side blocks the other, and the engine has no cell to offer.
INSTANTIATE_TEST_SUITE_P(
    Fallback, FallbackTest,
    ::testing::Values(
        FallbackCase{
            "OnlyTheOpponentCanStillWin", {"O__"}, X, "AI 2.2 hra iba opnent", {{1, 0}, {2, 0}}},
        FallbackCase{
            "OnlyThePlayerCanStillWin", {"O__"}, O, "AI 2.2 hra iba player", {{1, 0}, {2, 0}}},
        FallbackCase{"NeitherSideCanWin", {"XO_"}, X, "!! REMIZA !!", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Both sides can still win here, so the engine picks a cell from each board and the last draw
// decides between them. A coin of 0.2 is below one half and takes the pick from the cross's board,
// the mover's own; exactly 0.5 already takes the circle's.
TEST_F(AIEngineFixture, BothPicksAreDecidedByACoin) {
    const Picture rows = {"X__", "___", "__O"};
    for (float coin : {0.2f, 0.5f}) {
        auto e = Engine(rows, 3, {}, X);
        // Own pick: a value for its cut and an index; the other pick likewise; then the coin.
        RandomScript script({0, 0}, {0.5f, 0.5f, coin});
        Position* move = e->GetBestMove();
        EXPECT_EQ(script.Pending(), 0u);
        Board& expected = coin < 0.5f ? e->BoardCross() : e->BoardCircle();
        EXPECT_EQ(move, expected.GetPositionsBy(&Position::sumExpandWaysAndCostSum)[0]);
    }
}

TEST_F(AIEngineFixture, FirstMoveOnEmptyBoardTakesATopExpansionCell) {
    auto e = Engine({"___", "___", "___"}, 3, {}, X);
    engine::Random::Seed(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(CellOf(e->GetFirstBestMove(0, 0)), (Cell{1, 1}));
    }
    // On 4 x 4 the four centre cells share the top value.
    auto wide = Engine({"____", "____", "____", "____"}, 3, {}, X);
    std::set<Cell> seen;
    // Each centre cell scores 3 + 3 + 3 + 2 = 11, the free cells within two steps on its four
    // lines. With four equal cells the chance that 200 draws miss one is negligible.
    for (int i = 0; i < 200; ++i) {
        seen.insert(CellOf(wide->GetFirstBestMove(0, 0)));
    }
    EXPECT_EQ(seen, (std::set<Cell>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST_F(AIEngineFixture, FirstMoveRangeDrawsARank) {
    auto e = Engine({"___", "___", "___"}, 3, {}, X);
    // Ranked by expansion value: centre 8, corners 6, edges 4, ties in row-major order.
    const Cell ranked[] = {{1, 1}, {0, 0}, {2, 0}};
    for (int rank = 0; rank < 3; ++rank) {
        // The single scripted integer is the rank in the sorted list, so choosing from the range
        // must cost exactly one draw.
        RandomScript script({rank});
        EXPECT_EQ(CellOf(e->GetFirstBestMove(0.1f, 0.35f)), ranked[rank]);
        EXPECT_EQ(script.Pending(), 0u);
    }
}

TEST_F(AIEngineFixture, DefaultExpansionBoardIsTheEmptyBoards) {
    auto e = Engine({"___", "___", "___"}, 3, {}, X);
    // With a run of three, each line through a cell adds the free cells within two steps: four
    // lines of two at the centre, three at a corner, two at the middle of an edge.
    EXPECT_EQ(e->BoardExpandDefault()(1, 1).expandValue, 8.0f);
    EXPECT_EQ(e->BoardExpandDefault()(0, 0).expandValue, 6.0f);
    EXPECT_EQ(e->BoardExpandDefault()(1, 0).expandValue, 4.0f);
}

TEST_F(AIEngineFixture, DrawWhenNeitherSideHasRoomLeft) {
    // The one free cell, (2,2), ends a row, a column and a diagonal that each hold both symbols
    // already, so neither side can complete a run of three.
    auto blocked = Engine({"XOX", "XOO", "OX_"}, 3, {}, X);
    EXPECT_FALSE(blocked->CanWin(X));
    EXPECT_FALSE(blocked->CanWin(O));
    EXPECT_TRUE(blocked->IsDraw(true));

    auto open = Engine({"X__", "_O_", "___"}, 3, {}, X);
    EXPECT_TRUE(open->CanWin(X));
    EXPECT_FALSE(open->IsDraw(false));
    // The other side's pieces are marked and block: the cross's only line is cut by the circle.
    auto row = Engine({"X_O"}, 3, {}, X);
    EXPECT_FALSE(row->CanWin(X));
    EXPECT_FALSE(row->CanWin(O));
}

}  // namespace
}  // namespace noughts::ai
