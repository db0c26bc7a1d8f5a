/*
 * Drives the tile grid through placements, overwrites, clears, undo and reset, and checks that the
 * cells, the per-symbol move lists and the undo count still agree; then checks the end-of-game
 * search on fixed boards. Cells are addressed as (x, y), column first, and a grid gets its size
 * from NewGrid before any cell is touched. The CellsOf overloads reduce tiles to coordinate pairs,
 * so lists are compared in order and not only by content. The table of boards near the end feeds
 * one parameterized test, which replays the pieces and compares the verdict and the reported run.
 */
#include "ai/GameEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "ai/BoardPictures.h"
#include "engine/services/Log.h"

namespace noughts::ai {
namespace {

using Cells = std::vector<std::pair<int, int>>;

using testing::O;
using testing::X;

// For the lists that point into the grid, such as GetAllTiles. The order is kept, and every entry
// must be non-null.
Cells CellsOf(const std::vector<Tile*>& tiles) {
    Cells out;
    for (const Tile* t : tiles) {
        out.emplace_back(t->x, t->y);
    }
    return out;
}

// A TurnResult holds its run as tiles, not pointers, hence the second overload. Types are dropped
// here, so the caller has to check them separately.
Cells CellsOf(const std::vector<Tile>& tiles) {
    Cells out;
    for (const Tile& t : tiles) {
        out.emplace_back(t.x, t.y);
    }
    return out;
}

// The two numberings are crossed: piece code 1 becomes the circle, while the SetGrid log test
// below shows O stored as 2. A plain cast from piece code to tile type would exchange the sides.
TEST(TileTest, PieceCodesSwapIntoTileTypes) {
    EXPECT_EQ(Tile::Piece2Tile(1), Tile::TYPE_CIRCLE);
    EXPECT_EQ(Tile::Piece2Tile(2), Tile::TYPE_CROSS);
    EXPECT_EQ(Tile::Piece2Tile(0), Tile::TYPE_NONE);
    // A code outside 0 to 2 maps to the empty type instead of failing.
    EXPECT_EQ(Tile::Piece2Tile(7), Tile::TYPE_NONE);
    EXPECT_EQ(Tile::ReverseSymbol(X), O);
    EXPECT_EQ(Tile::ReverseSymbol(O), X);
    EXPECT_EQ(Tile::ReverseSymbol(Tile::TYPE_NONE), Tile::TYPE_NONE);
    EXPECT_EQ(Tile(3, 4, 1).ToString(), "Tile x = 3, Y = 4, Type = 1");
}

// Row by row means y in the outer loop and x in the inner one: on this grid the tile (x, y) sits
// at index y * 3 + x. The list of empty tiles follows the same order.
TEST(GameEngineTest, NewGridListsTilesRowByRow) {
    GameEngine grid;
    grid.NewGrid(3, 3);
    const Cells rowMajor = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(CellsOf(grid.GetAllTiles()), rowMajor);
    EXPECT_EQ(CellsOf(grid.GetEmptyTiles()), rowMajor);

    grid.SetGrid(1, 0, X);
    EXPECT_EQ(grid.GetEmptyTiles().size(), 8u);
    ASSERT_EQ(grid.Moves(X).size(), 1u);
    // Compares addresses: the move list refers to the grid's own tile, not to a copy. Index 1 is
    // (1, 0) in row order.
    EXPECT_EQ(grid.Moves(X)[0], grid.GetAllTiles()[1]);
    EXPECT_TRUE(grid.Moves(O).empty());
    EXPECT_EQ(grid.UndoableTiles(), 1);
    EXPECT_FALSE(grid.IsGridEmpty(1, 0));
    EXPECT_TRUE(grid.IsGridEmpty(0, 0));
}

// The second line still says Type = 0 because the tile is written out before it takes the new
// symbol. Moving that log call below the assignment would turn it into Type = 2.
TEST(GameEngineTest, SetGridLogsTheCallAndTheTileBeforeTheChange) {
    GameEngine grid;
    grid.NewGrid(3, 3);
    // The capture starts after NewGrid, so only lines written by SetGrid can be counted.
    engine::LogCapture log;
    grid.SetGrid(2, 1, O);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "SetGrid x = 2, y = 1, type = 2");
    EXPECT_EQ(log.Lines()[1].text, "SetGrid Tile x = 2, Y = 1, Type = 0");
}

// A move is recorded only when a symbol lands on an empty cell. After the overwrite the cell reads
// O, yet its one entry remains in the list of X and O has none. A caller that wants the histories
// to follow a change of owner has to clear the cell first and then place the new symbol.
TEST(GameEngineTest, OverwritingASymbolKeepsTheHistories) {
    GameEngine grid;
    grid.NewGrid(3, 3);
    grid.SetGrid(0, 0, X);
    grid.SetGrid(0, 0, O);
    EXPECT_EQ(grid.At(0, 0).type, O);
    EXPECT_EQ(grid.Moves(X).size(), 1u);
    EXPECT_TRUE(grid.Moves(O).empty());
    EXPECT_EQ(grid.UndoableTiles(), 1);
}

// The cleared stone is the older of the two, so removal has to find the tile inside the history;
// dropping the latest entry would take O at (1, 1) instead.
TEST(GameEngineTest, ClearingACellRemovesItFromTheHistories) {
    GameEngine grid;
    grid.NewGrid(3, 3);
    grid.SetGrid(0, 0, X);
    grid.SetGrid(1, 1, O);
    grid.SetGrid(0, 0, Tile::TYPE_NONE);
    EXPECT_TRUE(grid.Moves(X).empty());
    EXPECT_EQ(grid.UndoableTiles(), 1);
    EXPECT_TRUE(grid.IsGridEmpty(0, 0));
    grid.SetGrid(2, 2, Tile::TYPE_NONE);  // empty stays empty
    EXPECT_EQ(grid.UndoableTiles(), 1);
}

TEST(GameEngineTest, UndoTakesBackTheLastPlacement) {
    GameEngine grid;
    grid.NewGrid(3, 3);
    // With nothing placed, both calls answer an empty optional, so callers can ask without
    // checking the count first.
    EXPECT_FALSE(grid.Undo().has_value());
    EXPECT_FALSE(grid.UndoPreview().has_value());
    grid.SetGrid(0, 0, X);
    grid.SetGrid(2, 1, O);

    // The preview names the tile that Undo would take back, but changes nothing: the count is
    // still 2 afterwards.
    std::optional<Tile> preview = grid.UndoPreview();
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->x, 2);
    EXPECT_EQ(preview->type, O);
    EXPECT_EQ(grid.UndoableTiles(), 2);

    std::optional<Tile> undone = grid.Undo();
    ASSERT_TRUE(undone.has_value());
    EXPECT_EQ(undone->x, 2);
    EXPECT_EQ(undone->y, 1);
    // The returned tile still carries O although the cell is empty by now. It has to be copied
    // before the cell is cleared, or the caller could not tell whose move was undone.
    EXPECT_EQ(undone->type, O);
    EXPECT_TRUE(grid.IsGridEmpty(2, 1));
    EXPECT_TRUE(grid.Moves(O).empty());
    EXPECT_EQ(grid.UndoableTiles(), 1);
}

// The sides differ on purpose: 12 empty cells would also fit a grid of 3 x 4, so the width is
// checked as well to show that the sides were not exchanged.
TEST(GameEngineTest, ResetEmptiesTheGridAtTheSameSize) {
    GameEngine grid;
    grid.NewGrid(4, 3);
    grid.SetGrid(3, 2, X);
    grid.Reset();
    EXPECT_EQ(grid.GetEmptyTiles().size(), 12u);
    EXPECT_TRUE(grid.Moves(X).empty());
    EXPECT_EQ(grid.UndoableTiles(), 0);
    EXPECT_EQ(grid.Width(), 4);
}

// The grid is stored by columns, grid[x][y], and the rotation turns it into rows that start with
// the highest y. Here rotated[0] holds (0, 1), (1, 1), (2, 1) and rotated[1] holds (0, 0), (1, 0),
// (2, 0).
TEST(DiagonalIteratorTest, RotationTurnsTheGridAQuarterLeft) {
    TileGrid grid(3, std::vector<Tile>(2));  // 3 wide, 2 high
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            grid[x][y] = Tile(x, y, 0);
        }
    }
    TileRefGrid rotated = DiagonalIterator::RotateMatrixCounterClockwise(grid);
    // Width and height change places: 3 columns of 2 tiles become 2 rows of 3.
    ASSERT_EQ(rotated.size(), 2u);
    ASSERT_EQ(rotated[0].size(), 3u);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The 1 is the height minus one. Addresses are compared because the rotated grid
            // refers to the source tiles, so the source must outlive it.
            EXPECT_EQ(rotated[i][j], &grid[j][1 - i]) << i << "," << j;
        }
    }
}

// One board and the verdict expected for it. With completed and draw both false the game goes on;
// no case sets both.
struct ResaultCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    int w;
    int h;
    int toWin;
    // Placed in this order, each on a cell of its own, since a second symbol on a cell would
    // overwrite the first.
    std::vector<Tile> pieces;
    bool completed;
    bool draw;
    Cells run;  // when completed, in reported order
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// ResaultCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ResaultCase& c, std::ostream* os) {
    *os << c.name << ": " << c.pieces.size() << " pieces on " << c.w << "x" << c.h << ", run of "
        << c.toWin;
}

class GetResaultTest : public ::testing::TestWithParam<ResaultCase> {};

TEST_P(GetResaultTest, FindsTheFirstRunInLineOrder) {
    const ResaultCase& c = GetParam();
    // SetGrid logs two lines per piece, so the log is off while the board is built and on again
    // before the search.
    engine::Log::SetEnabled(false);
    GameEngine grid;
    grid.NewGrid(c.w, c.h);
    for (const Tile& t : c.pieces) {
        grid.SetGrid(t.x, t.y, t.type);
    }
    engine::Log::SetEnabled(true);
    TurnResault r = grid.GetResault(c.toWin);
    EXPECT_EQ(r.completed, c.completed);
    EXPECT_EQ(r.draw, c.draw);
    // The run is compared only for a finished game; what tiles holds otherwise is left open by
    // this test.
    if (c.completed) {
        EXPECT_EQ(CellsOf(r.tiles), c.run);
        // The winner is read from the type of the run's tiles, so coordinates alone would not be
        // enough.
        for (const Tile& t : r.tiles) {
            EXPECT_NE(t.type, Tile::TYPE_NONE);
        }
    }
}

// Where several runs exist, the expected one fixes the search order. In RowBeforeColumn both row 2
// and column 0 are complete and the row is reported. In LongerMainDiagonalRunReportsItsHighEnd the
// walk starts at (3, 3), has its three tiles at (1, 1), and lists them from (1, 1) up.
// OpponentBreaksTheRun fills all five cells without a run and is therefore a draw, while
// EmptyCellBreaksTheRun leaves one free and is neither won nor drawn.
INSTANTIATE_TEST_SUITE_P(
    Lines, GetResaultTest,
    ::testing::Values(ResaultCase{"Row",
                                  5,
                                  5,
                                  3,
                                  {{1, 2, X}, {2, 2, X}, {3, 2, X}},
                                  true,
                                  false,
                                  {{1, 2}, {2, 2}, {3, 2}}},
                      ResaultCase{"Column",
                                  5,
                                  5,
                                  3,
                                  {{4, 1, O}, {4, 2, O}, {4, 3, O}},
                                  true,
                                  false,
                                  {{4, 1}, {4, 2}, {4, 3}}},
                      ResaultCase{"AntiDiagonalWalksUpward",
                                  5,
                                  5,
                                  3,
                                  {{4, 0, X}, {3, 1, X}, {2, 2, X}},
                                  true,
                                  false,
                                  {{2, 2}, {3, 1}, {4, 0}}},
                      ResaultCase{"MainDiagonalReportedRising",
                                  5,
                                  5,
                                  3,
                                  {{1, 1, X}, {2, 2, X}, {3, 3, X}},
                                  true,
                                  false,
                                  {{1, 1}, {2, 2}, {3, 3}}},
                      // Anti-diagonals are walked with x rising, main diagonals from their
                      // high-x end; a longer run is reported by the tiles met first, and a
                      // main-diagonal run then listed with x rising.
                      ResaultCase{"LongerAntiDiagonalRunReportsItsLowEnd",
                                  5,
                                  5,
                                  3,
                                  {{0, 4, O}, {1, 3, O}, {2, 2, O}, {3, 1, O}},
                                  true,
                                  false,
                                  {{0, 4}, {1, 3}, {2, 2}}},
                      ResaultCase{"LongerMainDiagonalRunReportsItsHighEnd",
                                  5,
                                  5,
                                  3,
                                  {{0, 0, X}, {1, 1, X}, {2, 2, X}, {3, 3, X}},
                                  true,
                                  false,
                                  {{1, 1}, {2, 2}, {3, 3}}},
                      ResaultCase{"MainDiagonalOffCentreOnWideGrid",
                                  6,
                                  4,
                                  3,
                                  {{3, 1, O}, {4, 2, O}, {5, 3, O}},
                                  true,
                                  false,
                                  {{3, 1}, {4, 2}, {5, 3}}},
                      ResaultCase{"LongerRunReportsItsFirstTiles",
                                  5,
                                  1,
                                  3,
                                  {{0, 0, X}, {1, 0, X}, {2, 0, X}, {3, 0, X}},
                                  true,
                                  false,
                                  {{0, 0}, {1, 0}, {2, 0}}},
                      ResaultCase{"OpponentBreaksTheRun",
                                  5,
                                  1,
                                  3,
                                  {{0, 0, X}, {1, 0, X}, {2, 0, O}, {3, 0, X}, {4, 0, X}},
                                  false,
                                  true,
                                  {}},
                      ResaultCase{"EmptyCellBreaksTheRun",
                                  5,
                                  1,
                                  3,
                                  {{0, 0, X}, {1, 0, X}, {3, 0, X}, {4, 0, X}},
                                  false,
                                  false,
                                  {}},
                      ResaultCase{"RowBeforeColumn",
                                  3,
                                  3,
                                  3,
                                  {{0, 2, X}, {1, 2, X}, {2, 2, X}, {0, 0, X}, {0, 1, X}},
                                  true,
                                  false,
                                  {{0, 2}, {1, 2}, {2, 2}}},
                      ResaultCase{"FullGridWithoutRunIsADraw",
                                  3,
                                  3,
                                  3,
                                  {{0, 0, X},
                                   {1, 0, O},
                                   {2, 0, X},
                                   {0, 1, X},
                                   {1, 1, O},
                                   {2, 1, O},
                                   {0, 2, O},
                                   {1, 2, X},
                                   {2, 2, X}},
                                  false,
                                  true,
                                  {}},
                      ResaultCase{"OneEmptyCellIsNoDraw",
                                  3,
                                  3,
                                  3,
                                  {{0, 0, X},
                                   {1, 0, O},
                                   {2, 0, X},
                                   {0, 1, X},
                                   {1, 1, O},
                                   {2, 1, O},
                                   {0, 2, O},
                                   {1, 2, X}},
                                  false,
                                  false,
                                  {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::ai
