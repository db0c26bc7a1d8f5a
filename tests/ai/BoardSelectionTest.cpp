/*
 * Checks how a Board turns its cells into ordered candidate lists, cuts those lists down and picks
 * one cell at random from the best. A test writes keys straight into the cells, calls one
 * selection method and compares coordinates, so no evaluation code has to run first. RandomScript
 * supplies the draws, and its count of pending values shows how many draws a call made. LogCapture
 * shows whether the advanced cut and the plain cut agreed. The later tests cover the choice by
 * open ways, the leading runs of SortPositionHelper and the critical cells.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "ai/BoardPictures.h"
#include "ai/eval/Board.h"
#include "ai/eval/SortPositionHelper.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

using engine::LogCapture;
using engine::RandomScript;
using testing::BoardOf;
using testing::Cell;
using testing::CellOf;
using testing::CellsOf;

using testing::O;
using testing::X;

// A one-row board whose cells carry `keys` as cost sum and as expansion-and-cost sum.
Board KeyedRow(const std::vector<float>& keys) {
    // With a single row, row-major order is simply the order of x, so a test can name a cell by
    // its index in `keys`.
    Board board(static_cast<int>(keys.size()), 1);
    for (int x = 0; x < board.W(); ++x) {
        // Both keys get the same number, so one board serves the cost-sum methods and the
        // expansion-and-cost methods. The costs and ways of the single directions stay untouched.
        board(x, 0).costSum = keys[x];
        board(x, 0).sumExpandWaysAndCostSum = keys[x];
    }
    return board;
}

// Reduces a list to its x values, keeping order and duplicates. It identifies cells only on
// one-row boards, since y is dropped.
std::vector<int> Xs(const std::vector<Position*>& list) {
    std::vector<int> out;
    for (const Position* p : list) {
        out.push_back(p->x);
    }
    return out;
}

TEST(BoardSelectionTest, BasicListsAreRowMajor) {
    Board board = BoardOf({"X_O", "_X_", "O__"});
    EXPECT_EQ(CellsOf(board.GetEmptyPositions()),
              (std::vector<Cell>{{1, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(CellsOf(board.GetPlayerPositions(X)), (std::vector<Cell>{{0, 0}, {1, 1}}));
    EXPECT_EQ(CellsOf(board.GetPlayerPositions(O)), (std::vector<Cell>{{2, 0}, {0, 2}}));
    // Compares addresses, not values: the list points into the board, so it must not be used after
    // the board is gone.
    EXPECT_EQ(board.GetEmptyPositions()[0], &board(1, 0));  // the board's own objects
}

TEST(BoardSelectionTest, OrderingsAreStableAndSkipOccupiedCells) {
    // Sorted downwards without the occupied x = 3, the keys are 3, 2, 1, 1 at x = 1, 4, 0, 2. The
    // two cells with key 1 keep their board order.
    Board board = KeyedRow({1, 3, 1, 3, 2});
    board(3, 0).type = X;
    EXPECT_EQ(Xs(board.GetPositionsByCostSum()), (std::vector<int>{1, 4, 0, 2}));
    // KeyedRow sets no expansion value, so all three cells tie and must come out in board order.
    Board flat = KeyedRow({0, 0, 0});
    EXPECT_EQ(Xs(flat.GetPositionsByExpand()), (std::vector<int>{0, 1, 2}));
}

struct CutCase {
    const char* name;
    // Share of the cut list to keep. As the cases show, 0 switches this step off rather than
    // keeping nothing.
    float r;
    // How many different key values survive, counted from the best. INT_MAX means no limit; zero
    // and below keep nothing.
    int maxDif;
    std::vector<int> kept;  // x of the kept cells, p1 at x = 0
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter of
// a failing case. INT_MAX is put into words, as the bare number would say little.
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name << ": share " << c.r << ", ";
    if (c.maxDif == INT_MAX) {
        *os << "any number of values";
    } else {
        *os << "at most " << c.maxDif << " values";
    }
}

// Holds no state of its own; it only ties the parameter type to the tests below.
class LimitationsTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(LimitationsTest, CutsToBestValuesThenLeadingShare) {
    const CutCase& c = GetParam();
    // Four different values in groups of 2, 2, 1 and 2 cells. A limit of 2 therefore keeps x = 0
    // to 3, and a limit of 3 keeps x = 0 to 4.
    Board board = KeyedRow({9, 9, 7, 7, 5, 3, 3});
    EXPECT_EQ(Xs(board.GetPositionsByLimitations(&Position::costSum, c.r, c.maxDif)), c.kept);
}

// The half share keeps the head of the list and also its last entry: four cells become x = 0 and
// 3, seven become x = 0, 1, 2 and 6. The value limit is applied first, which is why the last entry
// is 3 in the limited case and 6 in the unlimited one. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys9977533, LimitationsTest,
    ::testing::Values(CutCase{"TwoBestValues", 0.0f, 2, {0, 1, 2, 3}},
                      CutCase{"TwoBestValuesHalfShare", 0.5f, 2, {0, 3}},
                      CutCase{"NoLimitHalfShare", 0.5f, INT_MAX, {0, 1, 2, 6}},
                      CutCase{"NoLimitNoShare", 0.0f, INT_MAX, {0, 1, 2, 3, 4, 5, 6}},
                      CutCase{"WholeShareRemovesNothing", 1.0f, 3, {0, 1, 2, 3, 4}},
                      CutCase{"ZeroValuesKeepNothing", 0.0f, 0, {}},
                      CutCase{"NegativeValuesKeepNothing", 0.5f, -1, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BoardSelectionTest, ASingleCandidateSurvivesAnyShare) {
    // A tenth of one cell is less than a whole cell, yet the list must not become empty.
    for (float r : {0.1f, 0.5f, 1.0f}) {
        Board board = KeyedRow({4});
        EXPECT_EQ(Xs(board.GetPositionsByLimitations(&Position::costSum, r, 2)),
                  std::vector<int>{0});
    }
}

TEST(BoardSelectionTest, ValueGroupsAreExactButLeadingRunsTolerant) {
    // 4.0 and 3.995 differ by 0.005. The cut treats them as two values and keeps one cell at a
    // limit of 1, while the random picks accept both as equally good.
    Board board = KeyedRow({4.0f, 3.995f, 1.0f});
    EXPECT_EQ(Xs(board.GetPositionsByLimitations(&Position::costSum, 0, 1)), std::vector<int>{0});
    {
        RandomScript script({1});  // the second entry of a run of two
        EXPECT_EQ(CellOf(board.GetPositionsByCostSumRandom()), (Cell{1, 0}));
        // Nothing left over proves that the scripted index was really used.
        EXPECT_EQ(script.Pending(), 0u);
    }
    {
        // Besides the index, this pick needs a float, because it goes through the advanced cut,
        // which draws a starting value for its walk.
        RandomScript script({1}, {0.25f});
        EXPECT_EQ(CellOf(board.GetPositionsByExpansionSumRandom()), (Cell{1, 0}));
        EXPECT_EQ(script.Pending(), 0u);
    }
}

TEST(BoardSelectionTest, CutsDrawTheirStartingValueOnlyWhenLimited) {
    Board board = KeyedRow({2, 1});
    {
        // More values are scripted than the calls should use, so a surplus draw shows up as a
        // lower pending count.
        RandomScript script({}, {0.5f, 0.5f, 0.5f});
        board.GetPositionsByLimitations(&Position::costSum, 0, INT_MAX);
        // Without a limit on the values there are no groups to count, and no starting value is
        // drawn.
        EXPECT_EQ(script.Pending(), 3u);
        board.GetPositionsByLimitations(&Position::costSum, 0, 1);
        EXPECT_EQ(script.Pending(), 2u);
    }
    {
        // The advanced cut draws for its own walk and for the check against the plain cut.
        RandomScript script({}, {0.5f, 0.5f, 0.5f});
        board.GetPositionsByCostSumAdvanced(0, 2);
        // Two of the three values are used, one for each walk.
        EXPECT_EQ(script.Pending(), 1u);
    }
    {
        // The random best pick: one value for the advanced walk (the plain cut is unlimited),
        // one index.
        RandomScript script({0, 0}, {0.5f, 0.5f});
        board.GetPositionsByExpansionSumRandom();
        // One float and one index remain of the four scripted values. The index is drawn even
        // though the best run here is the single cell with key 2.
        EXPECT_EQ(script.Pending(), 2u);
    }
}

TEST(BoardSelectionTest, AdvancedCutsAgreeWithThePlainCut) {
    // The same keys as in the plain cut's cases, so the expected lists can be compared with
    // TwoBestValuesHalfShare and NoLimitNoShare.
    Board board = KeyedRow({9, 9, 7, 7, 5, 3, 3});
    LogCapture log;
    EXPECT_EQ(Xs(board.GetPositionsByCostSumAdvanced(0.5f, 2)), (std::vector<int>{0, 3}));
    EXPECT_EQ(Xs(board.GetSumExpandWaysAndCostSumAdvanced(0, INT_MAX)),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The advanced methods run the comparison with the plain cut themselves and report a
    // difference only in the log, so the lists alone would not reveal one.
    EXPECT_EQ(log.Count("Positions are not equal"), 0u);
}

TEST(BoardSelectionTest, AdvancedCutReportsADisagreementWithItsArguments) {
    // A starting value of -0 equals a key of 0, so the first walk keeps the zero keys in group 0
    // while the check's walk (starting at -0.5) opens group 1 at once and keeps nothing.
    Board board = KeyedRow({0, 0, 0});
    LogCapture log;
    {
        // The order matters: 0.0 goes to the advanced walk, which starts at -0, and 0.5 to the
        // check, which starts at -0.5.
        RandomScript script({}, {0.0f, 0.5f});
        // The answer is the advanced walk's own list of three cells; the disagreement is logged
        // and does not change it.
        EXPECT_EQ(board.GetPositionsByCostSumAdvanced(0, 0).size(), 3u);
    }
    {
        RandomScript script({}, {0.0f, 0.5f});
        board.GetSumExpandWaysAndCostSumAdvanced(0.25f, 0);
    }
    // One line for each call, since lists of different lengths are reported once. The indexing
    // below relies on this assertion stopping the test.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text,
              "Positions are not equal!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!  "
              "GetPositionsByCostSumAdvanced(0,0)");
    EXPECT_EQ(log.Lines()[1].text,
              "Positions are not equal!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!  "
              "GetSumExpandWaysAndCostSumAdvanced(0.25,0)");
}

TEST(BoardSelectionTest, CheckLogsOncePerDifferenceOrOnceForLengths) {
    Board board = KeyedRow({1, 2, 3});
    std::vector<Position*> a = {&board(0, 0), &board(1, 0), &board(2, 0)};
    // Same cells as `a` with the last two swapped, so exactly the indexes 1 and 2 differ.
    std::vector<Position*> b = {&board(0, 0), &board(2, 0), &board(1, 0)};
    LogCapture log;
    Board::CheckpositionsAreCorrect(a, a, "same");
    EXPECT_TRUE(log.Lines().empty());
    Board::CheckpositionsAreCorrect(a, b, "swapped");
    // One line for each differing index, hence two.
    EXPECT_EQ(log.Count("Positions are not equal!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!  swapped"), 2u);
    Board::CheckpositionsAreCorrect(a, {&board(0, 0)}, "short");
    // Three entries against one: the length is reported once and no entries are compared.
    EXPECT_EQ(log.Count("  short"), 1u);
}

TEST(BoardSelectionTest, BestValueSelections) {
    // In descending order the keys are 5.005, 5, 5, 4 at x = 1, 0, 3, 2. The first three lie
    // within 0.01 of the leader and form the best run.
    Board board = KeyedRow({5, 5.005f, 4, 5});
    EXPECT_EQ(
        Xs(Board::SelectItemWithBestSameValue(board.GetPositionsByCostSum(), &Position::costSum)),
        (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(Board::SelectItemWithBestSameValue({}, &Position::costSum).empty());
}

TEST(BoardSelectionTest, RandomPicksAnswerNothingWithoutCandidates) {
    // No empty cell is left, so each of the three picks has an empty list and must return null
    // instead of drawing an index.
    Board full = BoardOf({"XO", "OX"});
    EXPECT_EQ(full.GetPositionsByCostSumRandom(), nullptr);
    EXPECT_EQ(full.GetPositionsByExpansionSumRandom(), nullptr);
    EXPECT_EQ(full.GetPositionsByCostFiterOneWaySumRandom(), nullptr);
    // A best sum of 0.005 is within the tolerance of zero and counts as no candidate, although the
    // cells are empty.
    Board nearlyZero = KeyedRow({0.005f, 0.0f});
    EXPECT_EQ(nearlyZero.GetPositionsByExpansionSumRandom(), nullptr);
    Board zeroCosts = KeyedRow({0, 0});
    EXPECT_EQ(zeroCosts.GetPositionsByCostFiterOneWaySumRandom(), nullptr);
}

TEST(BoardSelectionTest, RandomBestPickDrawsAmongTheBestRun) {
    // The best run is x = 0, 2, 3, so index 2 picks x = 3; the 1 in between does not split the run
    // because the list is sorted first.
    Board board = KeyedRow({3, 1, 3, 3});
    RandomScript script({2});
    EXPECT_EQ(CellOf(board.GetPositionsByCostSumRandom()), (Cell{3, 0}));
}

// ---- two-way before one-way ----

TEST(OneWayFilterTest, TwoWayLowCostBeatsOneWayHighCost) {
    // A cost counts together with the number of open ways in its own direction. Cost 1 with two
    // ways wins against cost 5 with one way, as one-way entries matter only when there is no
    // two-way entry.
    Board board(3, 1);
    board(0, 0).costVertical = 1;
    board(0, 0).expandVerticalWays = 2;
    board(2, 0).costHorizontal = 5;
    board(2, 0).expandHorizontalWays = 1;
    EXPECT_EQ(CellOf(board.GetPositionsByCostFiterOneWaySumRandom()), (Cell{0, 0}));
}

TEST(OneWayFilterTest, DiagonalBasicCostsAreScaled) {
    Board board(3, 1);
    // Unscaled, the diagonal's 2 would lose to 2.8. Scaled to 2.828 it leads by 0.028, more than
    // the 0.01 tolerance, so it is alone in the best run and needs no scripted index.
    board(0, 0).costVertical = 2.8f;
    board(0, 0).expandVerticalWays = 2;
    board(1, 0).costDiagLeftBasic = 2;  // 2.828 once scaled
    board(1, 0).expandDiagLeftWays = 2;
    EXPECT_EQ(CellOf(board.GetPositionsByCostFiterOneWaySumRandom()), (Cell{1, 0}));
}

TEST(OneWayFilterTest, OneWayCandidatesByCostThenBySum) {
    Board board(4, 1);
    for (int x = 0; x < 3; ++x) {
        board(x, 0).costHorizontal = 4;
        board(x, 0).expandHorizontalWays = 1;
    }
    board(0, 0).sumExpandWaysAndCostSum = 5;
    board(1, 0).sumExpandWaysAndCostSum = 7;
    board(2, 0).sumExpandWaysAndCostSum = 7;
    board(3, 0).costVertical = 3;  // lower cost, not in the best run
    board(3, 0).expandVerticalWays = 1;
    // The largest sum on the board must not help: x = 3 is already out by its cost of 3 against 4
    // when the sums are compared.
    board(3, 0).sumExpandWaysAndCostSum = 50;
    // Best run by cost: x = 0, 1, 2; by sum among those: x = 1, 2.
    {
        RandomScript script({1});
        EXPECT_EQ(CellOf(board.GetPositionsByCostFiterOneWaySumRandom()), (Cell{2, 0}));
    }
    {
        RandomScript script({0});
        EXPECT_EQ(CellOf(board.GetPositionsByCostFiterOneWaySumRandom()), (Cell{1, 0}));
    }
}

// Each direction that qualifies adds its own entry, and duplicates stay. With equal costs, (1,0)
// fills two of the three places and is twice as likely to be drawn as (0,0).
TEST(OneWayFilterTest, ACellMayEnterSeveralTimes) {
    Board board(2, 1);
    board(1, 0).costVertical = 2;
    board(1, 0).expandVerticalWays = 2;
    board(1, 0).costHorizontal = 2;
    board(1, 0).expandHorizontalWays = 2;
    board(0, 0).costHorizontal = 2;
    board(0, 0).expandHorizontalWays = 2;
    // Two-way list after ordering: (1,0) vertical, (0,0) horizontal, (1,0) horizontal, built
    // index by index (vertical before horizontal at each index).
    const Cell expected[] = {{1, 0}, {0, 0}, {1, 0}};
    for (int pick = 0; pick < 3; ++pick) {
        RandomScript script({pick});
        EXPECT_EQ(CellOf(board.GetPositionsByCostFiterOneWaySumRandom()), expected[pick]);
    }
}

TEST(OneWayFilterTest, ZeroWaysNeverQualify) {
    Board board(2, 1);
    // The high cost makes sure that the missing ways alone rule the cell out.
    board(0, 0).costHorizontal = 9;
    board(0, 0).expandHorizontalWays = 0;
    EXPECT_EQ(board.GetPositionsByCostFiterOneWaySumRandom(), nullptr);
}

TEST(SortPositionHelperTest, LeadingRunsBySortValueOrByTheCellsSum) {
    Board board(3, 1);
    board(0, 0).sumExpandWaysAndCostSum = 6;
    board(0, 0).costSum = 1;
    board(1, 0).sumExpandWaysAndCostSum = 6.005f;
    board(1, 0).costSum = 1;
    board(2, 0).sumExpandWaysAndCostSum = 2;
    board(2, 0).costSum = 1;  // equal cost sums must not matter
    // The sort values lie within 0.01 of each other, so all three items form one run by sort
    // value. By the cells' expansion-and-cost sums, 6, 6.005 and 2, only the first two do.
    const std::vector<SortPositionHelper> items = {
        {&board(0, 0), 3.0f}, {&board(1, 0), 2.995f}, {&board(2, 0), 3.0f}};
    auto xs = [](const std::vector<SortPositionHelper>& list) {
        std::vector<int> out;
        for (const SortPositionHelper& h : list) {
            out.push_back(h.position->x);
        }
        return out;
    };
    EXPECT_EQ(xs(SortPositionHelper::SelectItemWithBestSameSortValue(items)),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(xs(SortPositionHelper::SelectItemWithBestSameCostSum(items)),
              (std::vector<int>{0, 1}));
    // The run is measured from the first item, not from the largest value: the keys are 0, 1, 2
    // and only the item with 0 remains. Callers must therefore pass a list already sorted best
    // first.
    EXPECT_EQ(xs(SortPositionHelper::SelectItemWithBestSameValue(
                  items, [](const SortPositionHelper& h) { return h.position->x * 1.0f; })),
              (std::vector<int>{0}));
    EXPECT_TRUE(SortPositionHelper::SelectItemWithBestSameSortValue({}).empty());
    EXPECT_TRUE(SortPositionHelper::SelectItemWithBestSameCostSum({}).empty());
}

// ---- critical cells ----

TEST(CriticalCellsTest, ThresholdsByWays) {
    // The call below passes 3 as the cost needed with one open way and 2 as the cost needed with
    // two. A cell is listed once for each direction that reaches its threshold, so (2,0) appears
    // twice.
    Board board(4, 1);
    board(0, 0).expandVerticalWays = 2;
    board(0, 0).costVertical = 1.995f;  // reaches open 2 within 0.01
    board(1, 0).expandVerticalWays = 1;
    board(1, 0).costVertical = 2.5f;  // below block 3
    board(2, 0).expandVerticalWays = 2;
    board(2, 0).costVertical = 2;
    board(2, 0).expandHorizontalWays = 1;
    board(2, 0).costHorizontal = 3;
    board(3, 0).expandHorizontalWays = 0;
    board(3, 0).costHorizontal = 9;
    EXPECT_EQ(CellsOf(board.GetCriticalVHPosition(3, 2)),
              (std::vector<Cell>{{0, 0}, {2, 0}, {2, 0}}));
    // No diagonal cost or way was set, so vertical and horizontal values must not leak into the
    // diagonal list.
    EXPECT_TRUE(board.GetCriticalDiagPosition(3, 2).empty());
}

TEST(CriticalCellsTest, DiagonalsLeftThenRightPerCell) {
    // (0,0) qualifies through its right diagonal and (1,0) through its left, yet (0,0) comes
    // first: the list follows the cells, not the directions.
    Board board(3, 1);
    board(0, 0).expandDiagRightWays = 1;
    board(0, 0).costDiagRight = 7.656f;
    board(1, 0).expandDiagLeftWays = 2;
    board(1, 0).costDiagLeft = 2.828f;
    board(1, 0).expandDiagRightWays = 2;
    board(1, 0).costDiagRight = 2.8f;  // short of 2.828 by more than 0.01
    board(2, 0).type = X;              // occupied cells are never candidates
    board(2, 0).expandDiagLeftWays = 2;
    board(2, 0).costDiagLeft = 50;
    EXPECT_EQ(CellsOf(board.GetCriticalDiagPosition(7.656f, 2.828f)),
              (std::vector<Cell>{{0, 0}, {1, 0}}));
}

}  // namespace
}  // namespace noughts::ai
