/*
 * Sets line costs and open ways by hand on small boards, one for the asking side and one for its
 * opponent, and checks which cell each strategy picks or that it answers null. The finishing,
 * defensive and offensive strategies hold a cell's cost against thresholds, while the best-value
 * one also falls back on summed scores. Where several cells qualify the pick is random, so the
 * tests either script the draws or seed the generator and repeat the question.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ai/BoardPictures.h"
#include "ai/strategy/Strategies.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

using engine::RandomScript;
using testing::BoardOf;
using testing::Cell;
using testing::CellOf;

// The diagonal pair applies to both diagonals, the other pair to rows and columns alike. In each
// pair the first value is meant for a line with two ways to grow, the second for a line with one.
struct Thresholds {
    float openDiagonal;
    float blockedDiagonal;
    float open;
    float blocked;
};

// The engine's thresholds for link numbers 3 and 4.
constexpr Thresholds kLink3{2.828f, 7.656f, 2.0f, 6.0f};
constexpr Thresholds kLink4{10.484f, 18.726f, 8.0f, 15.0f};

// Two empty 3 x 3 boards and a strategy configured on them as an engine would.
class StrategyFixture : public ::testing::Test {
protected:
    // Builds a new strategy for every question, so nothing carries over between calls. The answer
    // is read after that strategy is gone, so it must not point into the strategy itself.
    template <typename S>
    Position* Ask(const Thresholds& t) {
        S strategy;
        strategy.UpdateBoards(player, opponent);
        strategy.UpdateDiagonalCriticalRates(t.openDiagonal, t.blockedDiagonal);
        strategy.UpdateVerticalCriticalRates(t.open, t.blocked);
        strategy.SetDetails(3, Tile::TYPE_CROSS);
        return strategy.GetMove();
    }

    Board player{3, 3};
    Board opponent{3, 3};
};

// With two ways a cost of 2 reaches the open threshold of 2.0, so meeting it exactly is enough.
// With one way the same cost is held against 6.0 and fails.
TEST_F(StrategyFixture, AggressiveNeedsTheOpenThresholdForTwoWaysAndTheBlockedOneForOne) {
    player(1, 0).expandVerticalWays = 2;
    player(1, 0).costVertical = 2;
    EXPECT_EQ(CellOf(Ask<AggresiveFinishingAIStrategy>(kLink3)), (Cell{1, 0}));

    player(1, 0).expandVerticalWays = 1;
    EXPECT_EQ(Ask<AggresiveFinishingAIStrategy>(kLink3), nullptr);
    // Just below 6.0 and still accepted: the comparison leaves a small tolerance for rounding.
    player(1, 0).costVertical = 5.995f;
    EXPECT_EQ(CellOf(Ask<AggresiveFinishingAIStrategy>(kLink3)), (Cell{1, 0}));
    // The opponent's board is not the aggressive strategy's business.
    EXPECT_EQ(Ask<DefensiveAIStrategy>(kLink3), nullptr);
}

TEST_F(StrategyFixture, DefensivePrefersDiagonalCellsOfTheOpponent) {
    opponent(0, 1).expandVerticalWays = 2;
    opponent(0, 1).costVertical = 40;  // far more advanced than the diagonal
    opponent(2, 2).expandDiagRightWays = 2;
    opponent(2, 2).costDiagRight = 2.828f;
    engine::Random::Seed(3);
    // Repeated because the pick is random: a single answer could hide that both cells are in the
    // draw.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(CellOf(Ask<DefensiveAIStrategy>(kLink3)), (Cell{2, 2}));
    }
    EXPECT_EQ(Ask<AggresiveFinishingAIStrategy>(kLink3), nullptr);
}

// A cell enters the list once for each direction that qualifies, so (2, 1) is in it twice and is
// drawn two times out of three. Its column has one way and meets 6.0, its row has two ways and
// meets 2.0.
TEST_F(StrategyFixture, CriticalCellsAreDrawnFromTheirList) {
    player(0, 0).expandHorizontalWays = 1;
    player(0, 0).costHorizontal = 6;
    player(2, 1).expandVerticalWays = 1;
    player(2, 1).costVertical = 6;
    player(2, 1).expandHorizontalWays = 2;
    player(2, 1).costHorizontal = 2;
    // Straight list: (0,0), (2,1) by its column, (2,1) by its row.
    const Cell expected[] = {{0, 0}, {2, 1}, {2, 1}};
    for (int pick = 0; pick < 3; ++pick) {
        RandomScript script({pick});
        EXPECT_EQ(CellOf(Ask<AggresiveFinishingAIStrategy>(kLink3)), expected[pick]);
        // Nothing is left in the script, so a move with critical cells costs one index draw.
        EXPECT_EQ(script.Pending(), 0u);
    }
}

// A row with two ways and a cost of 8 meets the open threshold of link 4, which is enough for the
// aggressive strategy, while the offensive one waits for 15.
TEST_F(StrategyFixture, OffensiveUsesTheBlockedThresholdForTwoWaysToo) {
    player(1, 1).expandHorizontalWays = 2;
    player(1, 1).costHorizontal = 8;
    EXPECT_EQ(Ask<OffensiveAIStrategy>(kLink4), nullptr);
    EXPECT_EQ(CellOf(Ask<AggresiveFinishingAIStrategy>(kLink4)), (Cell{1, 1}));
    player(1, 1).costHorizontal = 15;
    EXPECT_EQ(CellOf(Ask<OffensiveAIStrategy>(kLink4)), (Cell{1, 1}));

    // Takes the row out of play, so that the diagonal alone decides what follows.
    player(1, 1).costHorizontal = 0;
    player(0, 2).expandDiagLeftWays = 2;
    // The threshold is 18.726: a cost of 18.72 passes within the tolerance, 18.7 further down does
    // not.
    player(0, 2).costDiagLeft = 18.72f;
    EXPECT_EQ(CellOf(Ask<OffensiveAIStrategy>(kLink4)), (Cell{0, 2}));
    player(0, 2).costDiagLeft = 18.7f;
    EXPECT_EQ(Ask<OffensiveAIStrategy>(kLink4), nullptr);
}

// The row's cost of 1 is below every threshold of link 3, yet it wins over sums of 9 on both
// boards: sums count only when no cell has a directional cost.
TEST_F(StrategyFixture, BestValuePrefersDirectionalCosts) {
    player(2, 0).costHorizontal = 1;
    player(2, 0).expandHorizontalWays = 1;
    player(0, 0).sumExpandWaysAndCostSum = 9;
    opponent(1, 1).sumExpandWaysAndCostSum = 9;
    EXPECT_EQ(CellOf(Ask<BestValueMoveAIStrategy>(kLink3)), (Cell{2, 0}));
}

TEST_F(StrategyFixture, BestValueFallsBackToEitherSidesSums) {
    player(0, 0).sumExpandWaysAndCostSum = 3;
    opponent(1, 1).sumExpandWaysAndCostSum = 5;
    {
        // Own pick: one value and one index; other pick the same; then the coin.
        RandomScript script({0, 0}, {0.5f, 0.5f, 0.49f});
        // The coin at 0.49 takes the own cell and at 0.5 the opponent's. The larger sum, 5 against
        // 3, has no say between the sides.
        EXPECT_EQ(CellOf(Ask<BestValueMoveAIStrategy>(kLink3)), (Cell{0, 0}));
        EXPECT_EQ(script.Pending(), 0u);
    }
    {
        RandomScript script({0, 0}, {0.5f, 0.5f, 0.5f});
        EXPECT_EQ(CellOf(Ask<BestValueMoveAIStrategy>(kLink3)), (Cell{1, 1}));
    }
    engine::Random::Seed(11);
    std::map<Cell, int> seen;
    // About 200 picks a side are expected from a fair coin; the bound of 140 leaves wide room for
    // chance.
    for (int i = 0; i < 400; ++i) {
        ++seen[CellOf(Ask<BestValueMoveAIStrategy>(kLink3))];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[(Cell{0, 0})], 140);
    EXPECT_GT(seen[(Cell{1, 1})], 140);

    // A sum of zero offers no candidate: the other side's cell is taken, and with both at zero the
    // answer is null, not just any empty cell.
    opponent(1, 1).sumExpandWaysAndCostSum = 0;
    EXPECT_EQ(CellOf(Ask<BestValueMoveAIStrategy>(kLink3)), (Cell{0, 0}));
    player(0, 0).sumExpandWaysAndCostSum = 0;
    EXPECT_EQ(Ask<BestValueMoveAIStrategy>(kLink3), nullptr);
}

// The costs of 50 with two ways exceed every threshold, so only the check for an empty cell keeps
// the strategies from answering.
TEST(StrategyOnFullBoardTest, EveryStrategyAnswersNothing) {
    Board player = BoardOf({"XOX", "XOO", "OXX"});
    Board opponent = player;
    for (Position& p : player.States()) {
        p.costVertical = 50;
        p.expandVerticalWays = 2;
        p.sumExpandWaysAndCostSum = 50;
    }
    std::unique_ptr<IAIStrategy> strategies[] = {
        std::make_unique<AggresiveFinishingAIStrategy>(), std::make_unique<DefensiveAIStrategy>(),
        std::make_unique<OffensiveAIStrategy>(), std::make_unique<BestValueMoveAIStrategy>()};
    for (auto& s : strategies) {
        s->UpdateBoards(player, opponent);
        s->UpdateDiagonalCriticalRates(kLink3.openDiagonal, kLink3.blockedDiagonal);
        s->UpdateVerticalCriticalRates(kLink3.open, kLink3.blocked);
        s->SetDetails(3, Tile::TYPE_CIRCLE);
        EXPECT_EQ(s->GetMove(), nullptr);
    }
}

}  // namespace
}  // namespace noughts::ai
