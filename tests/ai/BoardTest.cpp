/*
 * Checks the data types beneath the evaluation: Position, which holds a cell's coordinates, symbol
 * and values, Board, which owns a row-major grid of them, and PositionList, which merges entries
 * for the same cell. Two ideas recur. A cell's identity is separate from its computed values, and
 * cells stay in place while their values change. The remaining tests fix the float tolerance used
 * for comparisons, the cell-wise arithmetic with its size check, and the exact text of the two
 * drawings.
 */
#include "ai/eval/Board.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ai/Tile.h"
#include "ai/eval/PositionList.h"

namespace noughts::ai {
namespace {

// Costs take no part in Equals or in the hash, so changing them does not alter a position's
// identity. Changing x, y or the type does.
TEST(PositionTest, IdentityIsCellAndSymbol) {
    Position a;
    a.x = 2;
    a.y = 3;
    a.type = Tile::TYPE_CROSS;
    a.costSum = 4.0f;
    Position b = a.Clone();
    b.costSum = 9.0f;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

    Position c = a.Clone();
    c.type = Tile::TYPE_CIRCLE;
    EXPECT_FALSE(a.Equals(c));
    EXPECT_NE(a.GetHashCode(), c.GetHashCode());
    // Traced through: 2 * 397 = 794, 794 ^ 3 = 793, 793 * 397 = 314821, and 314821 ^ 1 = 314820.
    // Multiplication binds tighter than ^, so the type is mixed in last.
    EXPECT_EQ(a.GetHashCode(), ((2 * 397) ^ 3) * 397 ^ 1);
}

TEST(PositionTest, HashWrapsIn32Bits) {
    Position p;
    p.x = 2000000000;
    p.y = 5;
    p.type = 2;
    // The product is far beyond 32 bits. The expected value is computed unsigned, where wrapping
    // is defined, and only the final result is turned back into a signed number.
    const uint32_t expected = ((static_cast<uint32_t>(2000000000) * 397u) ^ 5u) * 397u ^ 2u;
    EXPECT_EQ(p.GetHashCode(), static_cast<int32_t>(expected));
}

// Coordinates and type come from the left operand even when the right one is another cell.
// Differences are not clamped: 1 - 3 gives -2.
TEST(PositionTest, ArithmeticKeepsTheLeftCellAndCombinesEveryValue) {
    Position a;
    a.x = 1;
    a.type = Tile::TYPE_CROSS;
    a.costSum = 2.5f;
    a.expandVerticalWays = 2;
    a.sumExpandWaysAndCostSum = 1.0f;
    Position b;
    b.x = 4;
    b.type = Tile::TYPE_CIRCLE;
    b.costSum = 1.0f;
    b.expandVerticalWays = 1;
    b.sumExpandWaysAndCostSum = 3.0f;
    const Position sum = a + b;
    EXPECT_EQ(sum.x, 1);
    EXPECT_EQ(sum.type, Tile::TYPE_CROSS);
    EXPECT_FLOAT_EQ(sum.costSum, 3.5f);
    EXPECT_EQ(sum.expandVerticalWays, 3);
    EXPECT_FLOAT_EQ(sum.sumExpandWaysAndCostSum, 4.0f);
    const Position diff = a - b;
    EXPECT_FLOAT_EQ(diff.costSum, 1.5f);
    EXPECT_EQ(diff.expandVerticalWays, 1);
    EXPECT_FLOAT_EQ(diff.sumExpandWaysAndCostSum, -2.0f);
}

TEST(BoardTest, ConstructionNamesEveryCell) {
    Board board(3, 2);
    EXPECT_EQ(board.States().size(), 6u);
    EXPECT_EQ(board(2, 1).x, 2);
    EXPECT_EQ(board(2, 1).y, 1);
    EXPECT_EQ(board(2, 1).type, Tile::TYPE_NONE);
    // The index is y * width + x: on a board three wide, index 1 is (1,0) and index 3 is (0,1).
    EXPECT_EQ(board.States()[1].x, 1);  // row-major
    EXPECT_EQ(board.States()[3].y, 1);
}

// Writing to a copy must leave the source alone, so a position pointer always belongs to one
// particular board.
TEST(BoardTest, CopiesAreIndependent) {
    Board source(3, 3);
    source(1, 1).costSum = 2.0f;
    Board copy(source);
    copy(1, 1).costSum = 7.0f;
    EXPECT_FLOAT_EQ(source(1, 1).costSum, 2.0f);
    EXPECT_FLOAT_EQ(copy(1, 1).costSum, 7.0f);
}

TEST(BoardTest, ClearResetsTypesAndValuesInPlace) {
    Board board(2, 2);
    // The pointer is taken before Clear and read afterwards: clearing resets the existing objects,
    // so pointers into the board stay usable and the coordinates survive.
    Position* cell = &board(1, 0);
    cell->type = Tile::TYPE_CROSS;
    cell->costSum = 3.0f;
    cell->expandHorizontalWays = 2;
    cell->sumExpandWaysAndCostSum = 5.0f;
    board.Clear();
    EXPECT_EQ(&board(1, 0), cell);
    EXPECT_EQ(cell->x, 1);
    EXPECT_EQ(cell->y, 0);
    EXPECT_EQ(cell->type, Tile::TYPE_NONE);
    EXPECT_EQ(cell->costSum, 0.0f);
    EXPECT_EQ(cell->expandHorizontalWays, 0);
    EXPECT_EQ(cell->sumExpandWaysAndCostSum, 0.0f);
}

struct EqCase {
    float a;
    float b;
    bool eq;
    // True when `a` is larger, and also when it is smaller but within the tolerance, as with 0.995
    // against 1.0.
    bool firstEqOrBigger;
};

TEST(BoardTest, ToleranceOfAHundredth) {
    const EqCase cases[] = {
        {1.0f, 1.01f, true, true},   {1.0f, 1.02f, false, false}, {0.995f, 1.0f, true, true},
        {0.98f, 1.0f, false, false}, {2.0f, 1.0f, false, true},   {4.0f, 3.995f, true, true},
    };
    for (const EqCase& c : cases) {
        EXPECT_EQ(Board::IsEq(c.a, c.b), c.eq) << c.a << " " << c.b;
        EXPECT_EQ(Board::IsFirstEqOrBigger(c.a, c.b), c.firstEqOrBigger) << c.a << " " << c.b;
    }
}

TEST(BoardTest, ArithmeticIsCellWise) {
    Board a(2, 2);
    Board b(2, 2);
    a(1, 1).costSum = 2.0f;
    b(1, 1).costSum = 0.5f;
    // Only `b` has this value, so the sum must take it from the right operand; the cell's
    // coordinates are checked separately.
    b(0, 1).expandValue = 3.0f;
    const Board sum = a + b;
    EXPECT_FLOAT_EQ(sum(1, 1).costSum, 2.5f);
    EXPECT_FLOAT_EQ(sum(0, 1).expandValue, 3.0f);
    EXPECT_EQ(sum(0, 1).x, 0);
    EXPECT_EQ(sum(0, 1).y, 1);
    const Board diff = a - b;
    EXPECT_FLOAT_EQ(diff(1, 1).costSum, 1.5f);
}

TEST(BoardTest, ArithmeticOfDifferentSizesThrows) {
    Board small(3, 3);
    Board big(4, 4);
    try {
        (void)(small + big);
        // Reached only if the addition did not throw. The try block is used here because the
        // message is checked too, which EXPECT_THROW does not do.
        FAIL() << "no error for different sizes";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The Boards have different sizes");
    }
    EXPECT_THROW((void)(small - big), std::invalid_argument);
    // Both boards have 12 cells, so comparing the number of cells would not be enough; width and
    // height must each match.
    EXPECT_THROW((void)(Board(3, 4) + Board(4, 3)), std::invalid_argument);
}

TEST(BoardTest, VisualizeDrawsRowsFromTheTop) {
    Board board(3, 3);
    board(0, 0).type = Tile::TYPE_CROSS;
    board(2, 2).type = Tile::TYPE_CIRCLE;
    EXPECT_EQ(board.Visualize(), "X|_|_\n_|_|_\n_|_|O\n");
    // The prefix is repeated at the start of every row, and the last row ends with a newline too.
    EXPECT_EQ(board.Visualize("> "), "> X|_|_\n> _|_|_\n> _|_|O\n");
}

TEST(BoardTest, VisualizeSumsFormatsEmptyCells) {
    Board board(3, 1);
    board(0, 0).sumExpandWaysAndCostSum = 7.5f;
    board(1, 0).type = Tile::TYPE_CROSS;
    board(2, 0).sumExpandWaysAndCostSum = 123.25f;
    // Sums have three decimals and are zero-padded to six characters, the width of an occupied
    // cell. 123.25 needs seven characters and is not cut, so such a column comes out wider.
    EXPECT_EQ(board.VisualizeSums(), "07.500|__X___|123.250\n");
    board(1, 0).type = Tile::TYPE_CIRCLE;
    board(2, 0).sumExpandWaysAndCostSum = 0.0f;
    // An empty cell with a sum of zero is still printed as a number, not left blank.
    EXPECT_EQ(board.VisualizeSums(), "07.500|__O___|00.000\n");
}

TEST(PositionListTest, AddMergesByCell) {
    Position first;
    first.x = 1;
    first.y = 2;
    first.type = Tile::TYPE_CROSS;
    first.costSum = 2.0f;
    Position second = first.Clone();
    // The type differs on purpose: by Position::Equals these two would be different, but the list
    // merges by coordinates alone.
    second.type = Tile::TYPE_CIRCLE;
    second.costSum = 3.0f;
    Position other;
    other.x = 0;
    other.y = 2;

    PositionList list;
    list.Add(first);
    list.Add(other);
    list.Add(second);
    ASSERT_EQ(list.size(), 2u);
    // The merged entry stays at its first place, keeps the type it was first added with and adds
    // up the costs, 2 + 3.
    EXPECT_FLOAT_EQ(list[0].costSum, 5.0f);
    EXPECT_EQ(list[0].type, Tile::TYPE_CROSS);
    EXPECT_EQ(list[1].x, 0);
}

}  // namespace
}  // namespace noughts::ai
