/*
 * Checks the arithmetic that rates the cells of a board for one side: line cost sums, which spread
 * from that side's pieces, and expansion, which measures the room around the judged cells. The
 * tests draw a board as text, run the functions on it and compare cells with values worked out by
 * hand, often exactly, so a change in the order of float operations can break them. Where both
 * stages are used, SumBoard comes before ExpandBoard, because the latter also merges the costs
 * into sumExpandWaysAndCostSum. One test compares the combined expansion with the separate scans
 * on random boards.
 */
#include "ai/eval/BoardHelper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ai/BoardPictures.h"

namespace noughts::ai {
namespace {

using testing::BoardOf;
using testing::EvaluatedBoard;
using testing::Picture;
using testing::TilesOf;

using testing::O;
using testing::X;
// The same value marks a free cell and, passed as a side, means that pieces of neither symbol
// block a line.
constexpr int NONE = Tile::TYPE_NONE;

const char* SideName(int side) {
    return side == X ? "X" : side == O ? "O" : "no side";
}

void PrintRows(const Picture& rows, std::ostream* os) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        *os << (i == 0 ? "" : "/") << rows[i];
    }
}

// ---- line cost sums ----

TEST(LineCostSumTest, WorkedExampleTwoCrossesInARowOfFive) {
    const Picture rows = {"_XX__"};
    Board board = BoardOf(rows);
    BoardHelper::SumBoard(X, board, TilesOf(rows, X), 4);

    // Each of the two pieces reaches three steps and gives the free cells there a weight, which
    // starts at 3 and falls by one, plus one for the other piece in reach; stepping over that
    // piece costs no weight. So x = 3 gets 3 + 1 from each piece, 8 in all, and x = 4 gets 2 + 1
    // twice, 6. The expansion is the three free cells in reach, counted once for each piece: 3 + 3
    // = 6.
    struct Expect {
        int x;
        float cost;
        float expand;
    };
    for (const Expect& e : {Expect{0, 8, 6}, Expect{3, 8, 6}, Expect{4, 6, 6}}) {
        const Position& p = board(e.x, 0);
        EXPECT_EQ(p.costSum, e.cost) << "x = " << e.x;
        EXPECT_EQ(p.costHorizontal, e.cost) << "x = " << e.x;
        EXPECT_EQ(p.expandValue, e.expand) << "x = " << e.x;
        EXPECT_EQ(p.costVertical, 0.0f);
        EXPECT_EQ(p.costDiagLeft, 0.0f);
        EXPECT_EQ(p.costDiagRight, 0.0f);
    }
    for (int x : {1, 2}) {
        EXPECT_EQ(board(x, 0).costSum, 0.0f);
        EXPECT_EQ(board(x, 0).costHorizontal, 0.0f);
        EXPECT_EQ(board(x, 0).expandValue, 0.0f);
    }
}

TEST(LineCostSumTest, OneCrossInTheCentreOfThreeByThree) {
    const Picture rows = {"___", "_X_", "___"};
    Board board = BoardOf(rows);
    BoardHelper::SumBoard(X, board, TilesOf(rows, X), 3);

    // With a run of three the nearest cell has the weight 2; on a diagonal it is multiplied by
    // 1.414, while the Basic fields keep the plain 2.
    const float diagonal = 2.0f * 1.414f;
    EXPECT_EQ(board(1, 0).costSum, 2.0f);
    EXPECT_EQ(board(1, 0).costVertical, 2.0f);
    EXPECT_EQ(board(1, 2).costVertical, 2.0f);
    EXPECT_EQ(board(0, 1).costHorizontal, 2.0f);
    EXPECT_EQ(board(2, 1).costSum, 2.0f);
    // (0,0) and (2,2) lie on the right diagonal, (2,0) and (0,2) on the left one.
    EXPECT_EQ(board(0, 0).costDiagRight, diagonal);
    EXPECT_EQ(board(0, 0).costDiagRightBasic, 2.0f);
    EXPECT_EQ(board(2, 2).costDiagRight, diagonal);
    EXPECT_EQ(board(2, 0).costDiagLeft, diagonal);
    EXPECT_EQ(board(2, 0).costDiagLeftBasic, 2.0f);
    EXPECT_EQ(board(0, 2).costDiagLeft, diagonal);
    EXPECT_EQ(board(0, 2).costDiagRightBasic, 0.0f);
    for (const Position& p : board.States()) {
        if (p.type != NONE) {
            continue;
        }
        // A corner meets the centre on a diagonal and the remaining cells meet it on a row or
        // column, so each gets exactly one contribution. expandValue is not scaled: it is the two
        // free cells on that line.
        const bool corner = p.x != 1 && p.y != 1;
        EXPECT_EQ(p.costSum, corner ? diagonal : 2.0f) << p.x << "," << p.y;
        EXPECT_EQ(p.expandValue, 2.0f) << p.x << "," << p.y;
    }
}

TEST(LineCostSumTest, DiagonalWeightsFallByRepeatedSubtraction) {
    Picture rows(9, "_________");
    rows[4][4] = 'X';
    Board board = BoardOf(rows);
    BoardHelper::SetSumDiagonalLeft(X, board, TilesOf(rows, X), 5);
    // The expected value is lowered step by step because the comparison is exact, and (5 - k) *
    // 1.414f may round differently in the last bit. The scaled weights run 5.656, 4.242, 2.828,
    // 1.414, while Basic holds 4, 3, 2, 1.
    float scaled = 4.0f * 1.414f;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(board(4 + k, 4 - k).costDiagLeft, scaled) << k;
        EXPECT_EQ(board(4 - k, 4 + k).costDiagLeft, scaled) << k;
        EXPECT_EQ(board(4 + k, 4 - k).costDiagLeftBasic, static_cast<float>(5 - k)) << k;
        EXPECT_EQ(board(4 + k, 4 - k).costSum, scaled) << k;
        EXPECT_EQ(board(4 + k, 4 - k).expandValue, 8.0f) << k;
        scaled -= 1.414f;
    }
    EXPECT_EQ(board(5, 5).costSum, 0.0f);  // the other diagonal was not summed
}

struct RoomCase {
    const char* name;
    Picture rows;
    int toWin;
    int x;                 // a cell of the stretch
    float horizontalCost;  // its horizontal cost after SumBoard for the crosses
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// RoomCase; a failure then shows the drawn board instead of raw bytes.
void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.name << ": cell " << c.x << " of ";
    PrintRows(c.rows, os);
    *os << ", run of " << c.toWin;
}

class LineCostRoomTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(LineCostRoomTest, AStretchTooShortForARunAddsNothing) {
    const RoomCase& c = GetParam();
    Board board = BoardOf(c.rows);
    BoardHelper::SumBoard(X, board, TilesOf(c.rows, X), c.toWin);
    EXPECT_EQ(board(c.x, 0).costHorizontal, c.horizontalCost);
    // On a board of one row the other three directions have no room for a run, so the horizontal
    // cost is the whole sum.
    EXPECT_EQ(board(c.x, 0).costSum, c.horizontalCost);
}

// The room between the circles includes the cross's own cell. OX__O has three cells, just enough
// for a run of three, and gives 2 and 1; OX_O has two and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Stretches, LineCostRoomTest,
    ::testing::Values(RoomCase{"OpponentOnBothSides", {"OXO"}, 3, 1, 0.0f},
                      RoomCase{"ExactlyLongEnough", {"OX__O"}, 3, 3, 1.0f},
                      RoomCase{"ExactlyLongEnoughNearCell", {"OX__O"}, 3, 2, 2.0f},
                      RoomCase{"OneCellShort", {"OX_O"}, 3, 2, 0.0f},
                      RoomCase{"WinLengthOneScansNothing", {"_X_"}, 1, 0, 0.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LineCostSumTest, WinLengthOneChangesNothing) {
    const Picture rows = {"___", "_X_", "___"};
    Board board = BoardOf(rows);
    const Board before = board;
    // A run of one leaves no step to scan from a piece, so its free neighbours gain nothing
    // either.
    BoardHelper::SumBoard(X, board, TilesOf(rows, X), 1);
    for (std::size_t i = 0; i < board.States().size(); ++i) {
        EXPECT_EQ(board.States()[i].costSum, before.States()[i].costSum);
        EXPECT_EQ(board.States()[i].expandValue, before.States()[i].expandValue);
    }
}

TEST(LineCostSumTest, OwnPieceOnTheWayRaisesTheGainButNotTheWeight) {
    const Picture rows = {"XX____"};
    Board board = BoardOf(rows);
    // Only the piece at (0,0): (1,0) is its own piece, then weights 3 and 2, own count 1.
    BoardHelper::SetSumHorizontal(X, board, std::vector<Tile>{Tile(0, 0, X)}, 4);
    // These are 3 + 1 and 2 + 1. Cell 4 is four steps away, beyond the reach of three, so it gets
    // nothing although the weight has not yet fallen to zero.
    EXPECT_EQ(board(2, 0).costHorizontal, 4.0f);
    EXPECT_EQ(board(3, 0).costHorizontal, 3.0f);
    EXPECT_EQ(board(4, 0).costHorizontal, 0.0f);
    EXPECT_EQ(board(2, 0).expandValue, 2.0f);
}

TEST(LineCostSumTest, CostSumIsTheSumOfTheDirectionsAndRepeatsAdd) {
    const Picture rows = {"_____", "_X_O_", "__X__", "_O___", "_____"};
    Board board = BoardOf(rows);
    BoardHelper::SumBoard(X, board, TilesOf(rows, X), 4);
    Board twice = board;
    // The second call adds to the first result instead of starting from zero, so a board must be
    // fresh before it is summed, or every cost counts twice.
    BoardHelper::SumBoard(X, twice, TilesOf(rows, X), 4);
    for (const Position& p : board.States()) {
        EXPECT_NEAR(p.costSum, p.costHorizontal + p.costVertical + p.costDiagRight + p.costDiagLeft,
                    1e-4f);
        const Position& q = twice(p.x, p.y);
        EXPECT_FLOAT_EQ(q.costSum, 2.0f * p.costSum);
        EXPECT_FLOAT_EQ(q.costDiagLeftBasic, 2.0f * p.costDiagLeftBasic);
        EXPECT_FLOAT_EQ(q.expandValue, 2.0f * p.expandValue);
    }
    // Rules out a board of zeros, on which all the checks above would pass as well.
    EXPECT_GT(board(0, 0).costDiagRight, 0.0f);
}

// ---- expansion ----

struct ExpectExpand {
    int x;
    int y;
    float expandValue;
    float waysTotal;
    // Ways and values both run in the order vertical, horizontal, left diagonal, right diagonal;
    // the brace initialisers below depend on it.
    int vWays, hWays, lWays, rWays;
    float vValue, hValue, lValue, rValue;
};

void CheckExpand(const Board& board, const ExpectExpand& e) {
    const Position& p = board(e.x, e.y);
    SCOPED_TRACE(::testing::Message() << "cell " << e.x << "," << e.y);
    EXPECT_EQ(p.expandValue, e.expandValue);
    EXPECT_EQ(p.expandWaysTotal, e.waysTotal);
    // This equals the ways alone because no line costs were summed on the board; after SumBoard
    // the costs come on top.
    EXPECT_EQ(p.sumExpandWaysAndCostSum, e.waysTotal);
    EXPECT_EQ(p.expandVerticalWays, e.vWays);
    EXPECT_EQ(p.expandHorizontalWays, e.hWays);
    EXPECT_EQ(p.expandDiagLeftWays, e.lWays);
    EXPECT_EQ(p.expandDiagRightWays, e.rWays);
    EXPECT_EQ(p.expandVerticalValue, e.vValue);
    EXPECT_EQ(p.expandHorizontalValue, e.hValue);
    EXPECT_EQ(p.expandDiagLeftValue, e.lValue);
    EXPECT_EQ(p.expandDiagRightValue, e.rValue);
}

class ExpansionWorkedExampleTest : public ::testing::TestWithParam<int> {};

TEST_P(ExpansionWorkedExampleTest, EmptyThreeByThree) {
    const Picture rows = {"___", "___", "___"};
    Board board = BoardOf(rows);
    BoardHelper::ExpandBoard(TilesOf(rows, NONE), board, GetParam(), 3);
    // The centre has four lines, each open to both sides: 4 * 2 ways and 4 * 2 free cells. A
    // corner has three lines open to one side, which gives 3 ways but still 3 * 2 free cells.
    CheckExpand(board, {1, 1, 8, 8, 2, 2, 2, 2, 2, 2, 2, 2});
    CheckExpand(board, {0, 0, 6, 3, 1, 1, 0, 1, 2, 2, 0, 2});
    CheckExpand(board, {2, 0, 6, 3, 1, 1, 1, 0, 2, 2, 2, 0});
    // The middle of an edge has one way down its column and two along its row, with two free cells
    // on each line: 3 ways, value 4.
    CheckExpand(board, {1, 0, 4, 3, 1, 2, 0, 0, 2, 2, 0, 0});
    CheckExpand(board, {0, 1, 4, 3, 2, 1, 0, 0, 2, 2, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(EverySide, ExpansionWorkedExampleTest, ::testing::Values(NONE, X, O),
                         [](const ::testing::TestParamInfo<int>& testCase) {
                             return std::string(testCase.param == X   ? "Cross"
                                                : testCase.param == O ? "Circle"
                                                                      : "NoSide");
                         });

struct ExpandCase {
    const char* name;
    Picture rows;
    int side;
    int toWin;
    int x;
    // Counts the free cells in reach, whereas hWays counts the sides open to them. Own pieces add
    // no value, but a line they fill on both sides still counts as one way.
    float hValue;
    int hWays;
};

void PrintTo(const ExpandCase& c, std::ostream* os) {
    *os << c.name << ": " << SideName(c.side) << " at cell " << c.x << " of ";
    PrintRows(c.rows, os);
    *os << ", run of " << c.toWin;
}

class ExpansionLineTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpansionLineTest, HorizontalRoomAndWays) {
    const ExpandCase& c = GetParam();
    Board board = BoardOf(c.rows);
    BoardHelper::ExpandHorizontal(c.side, board, std::vector<Tile>{Tile(c.x, 0, NONE)}, c.toWin);
    EXPECT_EQ(board(c.x, 0).expandHorizontalValue, c.hValue);
    EXPECT_EQ(board(c.x, 0).expandHorizontalWays, c.hWays);
    EXPECT_EQ(board(c.x, 0).expandValue, c.hValue);
}

// In _X___ cell 2 reaches two cells each way. For no side the cross is passed over, which leaves 1
// + 2 = 3 free cells and two ways. For the circle the cross closes the left, which leaves 2 free
// cells and one way, because cells 2 to 4 still hold a run of three. In __X__ the circle at cell 0
// has two cells before the cross, too few for a run.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExpansionLineTest,
    ::testing::Values(
        ExpandCase{"OwnPiecesOnBothSidesGiveOneWayWithoutValue", {"X_X"}, X, 3, 1, 0, 1},
        ExpandCase{"OpponentOnBothSidesWritesNothing", {"O_O"}, X, 3, 1, 0, 0},
        ExpandCase{"OpponentOnOneSideGivesOneWay", {"O___"}, X, 3, 1, 2, 1},
        ExpandCase{"OpenOnBothSides", {"_____"}, X, 3, 2, 4, 2},
        ExpandCase{"BlockedTooCloseWritesNothing", {"__X__"}, O, 3, 0, 0, 0},
        // Side none: pieces of either side are passed over, neither counted nor stopping.
        ExpandCase{"NoSidePassesOverPieces", {"_X___"}, NONE, 3, 2, 3, 2},
        ExpandCase{"CircleIsBlockedByTheSameCross", {"_X___"}, O, 3, 2, 2, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ExpansionTest, WinLengthOneGivesOneWayEverywhereAndNoValue) {
    const Picture rows = {"__", "__"};
    Board board = BoardOf(rows);
    BoardHelper::ExpandBoard(TilesOf(rows, NONE), board, X, 1);
    for (const Position& p : board.States()) {
        // A run of one needs no neighbours: the cell itself is enough room in each direction, and
        // there are no other cells in reach to add a value.
        EXPECT_EQ(p.expandVerticalWays, 1);
        EXPECT_EQ(p.expandHorizontalWays, 1);
        EXPECT_EQ(p.expandDiagLeftWays, 1);
        EXPECT_EQ(p.expandDiagRightWays, 1);
        EXPECT_EQ(p.expandValue, 0.0f);
        EXPECT_EQ(p.expandWaysTotal, 4.0f);
    }
}

TEST(ExpansionTest, RepeatingDoublesValuesButNotWays) {
    const Picture rows = {"____", "_XO_", "____", "____"};
    Board once = EvaluatedBoard(rows, X, 3);
    Board twice = once;
    // Values are added to what the board holds, while ways and the merged sum are written anew, so
    // a second pass inflates expandValue but leaves the merged sum as it was.
    BoardHelper::ExpandBoard(TilesOf(rows, NONE), twice, X, 3);
    for (const Position& p : once.States()) {
        if (p.type != NONE) {
            continue;
        }
        const Position& q = twice(p.x, p.y);
        // The line sums' share of expandValue stays, the expansion share doubles.
        const float expansionShare = p.expandVerticalValue + p.expandHorizontalValue +
                                     p.expandDiagLeftValue + p.expandDiagRightValue;
        EXPECT_EQ(q.expandValue, p.expandValue + expansionShare);
        EXPECT_EQ(q.expandVerticalValue, 2 * p.expandVerticalValue);
        EXPECT_EQ(q.expandHorizontalWays, p.expandHorizontalWays);
        EXPECT_EQ(q.expandWaysTotal, p.expandWaysTotal);
        EXPECT_EQ(q.sumExpandWaysAndCostSum, p.sumExpandWaysAndCostSum);
    }
}

TEST(ExpansionTest, MergeAddsWaysAndTheFourScaledCosts) {
    const Picture rows = {"___", "_X_", "___"};
    Board board = EvaluatedBoard(rows, X, 3);
    // Corner (0,0): ways 1 (column) + 1 (row) + 0 (left diagonal, no room) + 1 (right diagonal,
    // open forward only past the own centre), and the right-diagonal cost 2.828.
    const Position& corner = board(0, 0);
    EXPECT_EQ(corner.expandWaysTotal,
              static_cast<float>(corner.expandDiagLeftWays + corner.expandDiagRightWays +
                                 corner.expandHorizontalWays + corner.expandVerticalWays));
    EXPECT_EQ(corner.expandWaysTotal, 3.0f);
    EXPECT_EQ(corner.sumExpandWaysAndCostSum, 3.0f + 2.0f * 1.414f);
    // expandValue: 2 from the line sum of the centre piece plus 2 + 2 + 1 of expansion.
    EXPECT_EQ(corner.expandValue, 2.0f + 5.0f);
    EXPECT_EQ(board(1, 1).sumExpandWaysAndCostSum, 0.0f);  // occupied
    // Cell (1,0) has two ways along its row and one down its column past the cross, plus the
    // column cost of 2.
    EXPECT_EQ(board(1, 0).sumExpandWaysAndCostSum, 3.0f + 2.0f);
}

// ExpandBoard judges all four directions of a cell in one pass over the board's lines; it must
// give exactly the board of the four per-direction scans and the merge.
TEST(ExpansionTest, WholeBoardExpansionEqualsTheFourDirectionScans) {
    // The fixed seed gives the same 300 boards on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        const int w = 3 + static_cast<int>(random() % 7);
        const int h = 3 + static_cast<int>(random() % 7);
        // Runs of 1 to 6 on sides of 3 to 9 cells include runs that do not fit on the board at
        // all.
        const int toWin = 1 + static_cast<int>(random() % 6);
        const int side = random() % 2 == 0 ? X : O;
        Picture rows(h, std::string(w, '_'));
        for (std::string& row : rows) {
            for (char& c : row) {
                const unsigned r = random() % 10;
                c = r < 2 ? 'X' : r < 4 ? 'O' : '_';
            }
        }
        Board scanned = BoardOf(rows);
        BoardHelper::SumBoard(side, scanned, TilesOf(rows, side), toWin);
        // Copied after the line sums so that both versions start from the same costs, which the
        // merge adds to the ways.
        Board fast = scanned;
        // Judge every cell, occupied ones too, and one cell twice.
        std::vector<Tile> judged = TilesOf(rows, NONE);
        for (const Tile& t : TilesOf(rows, X)) {
            judged.push_back(t);
        }
        judged.push_back(Tile(0, 0, NONE));
        BoardHelper::ExpandVertical(side, scanned, judged, toWin);
        BoardHelper::ExpandHorizontal(side, scanned, judged, toWin);
        BoardHelper::ExpandDiagonalLeft(side, scanned, judged, toWin);
        BoardHelper::ExpandDiagonalRight(side, scanned, judged, toWin);
        // The merge has to follow the four scans because it reads the ways of every direction;
        // ExpandBoard includes this step itself.
        BoardHelper::MergeExpanedWaysAndCost(scanned);
        BoardHelper::ExpandBoard(judged, fast, side, toWin);
        for (const Position& a : scanned.States()) {
            const Position& b = fast(a.x, a.y);
            SCOPED_TRACE(::testing::Message() << "round " << round << " cell " << a.x << "," << a.y
                                              << " link " << toWin);
            ASSERT_EQ(a.expandValue, b.expandValue);
            ASSERT_EQ(a.expandVerticalValue, b.expandVerticalValue);
            ASSERT_EQ(a.expandHorizontalValue, b.expandHorizontalValue);
            ASSERT_EQ(a.expandDiagLeftValue, b.expandDiagLeftValue);
            ASSERT_EQ(a.expandDiagRightValue, b.expandDiagRightValue);
            ASSERT_EQ(a.expandVerticalWays, b.expandVerticalWays);
            ASSERT_EQ(a.expandHorizontalWays, b.expandHorizontalWays);
            ASSERT_EQ(a.expandDiagLeftWays, b.expandDiagLeftWays);
            ASSERT_EQ(a.expandDiagRightWays, b.expandDiagRightWays);
            ASSERT_EQ(a.expandWaysTotal, b.expandWaysTotal);
            ASSERT_EQ(a.sumExpandWaysAndCostSum, b.sumExpandWaysAndCostSum);
        }
    }
}

TEST(ExpansionTest, ReverseSymbolKeepsNone) {
    EXPECT_EQ(BoardHelper::ReverseSymbol(X), O);
    EXPECT_EQ(BoardHelper::ReverseSymbol(O), X);
    EXPECT_EQ(BoardHelper::ReverseSymbol(NONE), NONE);
}

}  // namespace
}  // namespace noughts::ai
