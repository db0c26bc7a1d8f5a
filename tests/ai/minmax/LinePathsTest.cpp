/*
 * Checks how BoardHelper turns the lines of a board into paths, a board value and a win verdict.
 * Tables of small pictures pin down single paths first, then whole-board values and wins.
 * ReferenceValue then rebuilds the board value from the same public path functions, and a run over
 * random boards compares the library with it, so the tables anchor the paths and the random run
 * anchors what is combined from them. A last test compares the board's picture before and after
 * the calls.
 */
#include "ai/eval/BoardHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "TestBoards.h"
#include "ai/Tile.h"

namespace noughts::ai {
namespace {

using testing::O;
using testing::Picture;
using testing::X;

using PathFn = Path (*)(Board&, int, const Position&, int);

// Reduces a path to coordinates and keeps their order, so a comparison also notices pieces
// collected in a different sequence.
std::vector<std::pair<int, int>> Cells(const Path& path) {
    std::vector<std::pair<int, int>> cells;
    for (const Position* p : path.positions) {
        cells.emplace_back(p->x, p->y);
    }
    return cells;
}

// One call of a path function with its expected result. The start (x, y) need not be the end of a
// run: RunOfExactlyL starts at (2, 0) and still expects the path to begin at (1, 0).
struct PathCase {
    std::string name;
    std::string rows;
    PathFn fn;
    int side;
    int x, y;
    int length;
    // The number of pieces on the path, or 0 when the line has no room for `length` cells; the
    // path still holds the starting piece then.
    float value;
    std::vector<std::pair<int, int>> cells;  // in path order
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PathCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name << ": from " << c.x << "," << c.y << " on " << c.rows << ", length " << c.length;
}

class LinePathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(LinePathCases, ValueAndCellsInPathOrder) {
    const PathCase& c = GetParam();
    Board board = Picture(c.rows);
    Path path = c.fn(board, c.side, board(c.x, c.y), c.length);
    EXPECT_FLOAT_EQ(path.value, c.value);
    EXPECT_EQ(Cells(path), c.cells);
    for (const Position* p : path.positions) {
        // Compares addresses, not coordinates: a path that held copies would pass the check above
        // and still fail here.
        EXPECT_EQ(p, &board(p->x, p->y)) << "a path holds the board's own positions";
    }
}

// Expected cells list the run itself first, then pieces met by extending it: X.X.. from (2, 0)
// gives (2, 0) before (0, 0). In BlockedBothWays the circles at 0 and 4 leave three cells for a
// length of 4, so the value is 0. RightDiagonalBlocked does the same with one cell between (0, 0)
// and (2, 2).
INSTANTIATE_TEST_SUITE_P(
    Paths, LinePathCases,
    ::testing::Values(
        // Run of two; the first extension meets one empty cell and the edge, the second reaches.
        PathCase{"RunOfTwoExtendsRight",
                 ".XX..",
                 &BoardHelper::GetHorizontal,
                 X,
                 1,
                 0,
                 4,
                 2,
                 {{1, 0}, {2, 0}}},
        PathCase{"BlockedBothWays", "OX..O", &BoardHelper::GetHorizontal, X, 1, 0, 4, 0, {{1, 0}}},
        PathCase{"RunOfExactlyL",
                 ".XXXX.",
                 &BoardHelper::GetHorizontal,
                 X,
                 2,
                 0,
                 4,
                 4,
                 {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        PathCase{"OverlongRunIsItsLength",
                 "XXXXXX",
                 &BoardHelper::GetHorizontal,
                 X,
                 0,
                 0,
                 4,
                 6,
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        // The extension picks up a further piece beyond an empty cell.
        PathCase{"ExtensionCollectsPieces",
                 "X.X..",
                 &BoardHelper::GetHorizontal,
                 X,
                 2,
                 0,
                 4,
                 2,
                 {{2, 0}, {0, 0}}},
        // 1 x 7, pieces at rows 2..4, L = 5: the first extension goes up to rows 1 and 0.
        PathCase{"TallBoardFromBottomOfRun",
                 "././X/X/X/./.",
                 &BoardHelper::GetVertical,
                 X,
                 0,
                 4,
                 5,
                 3,
                 {{0, 2}, {0, 3}, {0, 4}}},
        PathCase{"TallBoardFromTopOfRun",
                 "././X/X/X/./.",
                 &BoardHelper::GetVertical,
                 X,
                 0,
                 2,
                 5,
                 3,
                 {{0, 2}, {0, 3}, {0, 4}}},
        // 7 x 7, L = 5, left diagonal x + y = 6: opponent at (0, 6), pieces at (1, 5), (3, 3).
        PathCase{"LeftDiagonalExample",
                 "......./......./......./...X.../......./.X...../O......",
                 &BoardHelper::GetDiagonalOne,
                 X,
                 3,
                 3,
                 5,
                 2,
                 {{3, 3}, {1, 5}}},
        PathCase{"RightDiagonalRun",
                 "X..../.X.../..X../...../.....",
                 &BoardHelper::GetDiagonalTwo,
                 X,
                 1,
                 1,
                 4,
                 3,
                 {{0, 0}, {1, 1}, {2, 2}}},
        PathCase{"RightDiagonalBlocked",
                 "O..../.X.../..O../...../.....",
                 &BoardHelper::GetDiagonalTwo,
                 X,
                 1,
                 1,
                 3,
                 0,
                 {{1, 1}}},
        PathCase{
            "CircleSide", "XOO.", &BoardHelper::GetHorizontal, O, 1, 0, 3, 2, {{1, 0}, {2, 0}}}),
    [](const auto& testCase) { return testCase.param.name; });

struct ValueCase {
    std::string name;
    std::string rows;
    int side;
    int length;
    float value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name << ": " << (c.side == X ? "X" : "O") << " on " << c.rows << ", length "
        << c.length;
}

class PositionValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PositionValueCases, BoardValue) {
    const ValueCase& c = GetParam();
    Board board = Picture(c.rows);
    EXPECT_FLOAT_EQ(BoardHelper::GetPositionValue(board, c.length, c.side), c.value);
}

// Diagonals weigh 1.141 per piece, so two on a diagonal give 2.282. A value that reaches the
// length becomes 100 if it is an exact multiple of the length and 114.1 otherwise: a straight four
// for length 4 gives 100, five leaves remainder 1 and gives 114.1, six for length 3 gives 100
// again. A diagonal four is 4.564 after weighting, leaves 0.564 and so gives 114.1.
INSTANTIATE_TEST_SUITE_P(
    Values, PositionValueCases,
    ::testing::Values(
        ValueCase{"NoPieces", "...../...../...../...../.....", X, 4, 0.0f},
        ValueCase{"SingleCentrePieceIsWeightedDiagonal",
                  "........./........./........./........./....X..../........./........./"
                  "........./.........",
                  X, 5, 1.141f},
        ValueCase{"TallBoardCountsEachPieceOnce", "././X/X/X/./.", X, 5, 3.0f},
        ValueCase{"LeftDiagonalExample", "......./......./......./...X.../......./.X...../O......",
                  X, 5, 2.282f},
        ValueCase{"StraightWin", "XXXX./...../...../...../.....", X, 4, 100.0f},
        ValueCase{"VerticalWin", "X..../X..../X..../X..../.....", X, 4, 100.0f},
        ValueCase{"DiagonalWin", "X..../.X.../..X../...X./.....", X, 4, 114.1f},
        ValueCase{"RisingDiagonalWin", "....X/...X./..X../.X.../.....", X, 4, 114.1f},
        ValueCase{"StraightRunOneTooLong", "XXXXX/...../...../...../.....", X, 4, 114.1f},
        ValueCase{"StraightRunTwiceTheLength", "XXXXXX/....../....../....../....../......", X, 3,
                  100.0f},
        ValueCase{"OpponentPiecesDoNotCount", "OOO../...../...../...../.....", X, 3, 0.0f},
        ValueCase{"StraightBeatsWeightedDiagonalBelowIt", "XX.../...../...../...../.....", X, 4,
                  2.0f}),
    [](const auto& testCase) { return testCase.param.name; });

struct WinCase {
    std::string name;
    std::string rows;
    int length;
    bool win;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name << ": " << c.rows << ", length " << c.length;
}

class WinPositionCases : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinPositionCases, Win) {
    const WinCase& c = GetParam();
    Board board = Picture(c.rows);
    EXPECT_EQ(BoardHelper::IsWinPosition(board, c.length, X), c.win);
}

// BrokenRun guards against counting pieces instead of a joined run: XX.XX holds four crosses, but
// no three of them adjoin.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinPositionCases,
    ::testing::Values(WinCase{"OpenRunOneShort", ".XXX./...../...../...../.....", 4, false},
                      WinCase{"Row", ".XXXX/...../...../...../.....", 4, true},
                      WinCase{"Column", "..X../..X../..X../...../.....", 3, true},
                      WinCase{"LeftDiagonal", "..X../.X.../X..../...../.....", 3, true},
                      WinCase{"RightDiagonal", "...../X..../.X.../..X../.....", 3, true},
                      WinCase{"BrokenRun", "XX.XX/...../...../...../.....", 3, false}),
    [](const auto& testCase) { return testCase.param.name; });

// The board value step by step as its definition reads: paths built piece by piece through the
// public path operations, a piece skipped in a direction once a path of that direction holds it.
float ReferenceValue(Board& board, int length, int side) {
    const PathFn fns[4] = {&BoardHelper::GetHorizontal, &BoardHelper::GetVertical,
                           &BoardHelper::GetDiagonalOne, &BoardHelper::GetDiagonalTwo};
    std::vector<Path> lists[4];
    for (Position* piece : board.GetPlayerPositions(side)) {
        for (int d = 0; d < 4; ++d) {
            // Only paths of the same direction count: a piece already held by a row path still
            // starts a column path of its own.
            bool held = std::any_of(lists[d].begin(), lists[d].end(), [&](const Path& p) {
                return std::any_of(p.positions.begin(), p.positions.end(),
                                   [&](const Position* q) { return q->Equals(*piece); });
            });
            if (!held) {
                lists[d].push_back(fns[d](board, side, *piece, length));
            }
        }
    }
    float x = 0.0f;
    bool any = false;
    for (int d = 0; d < 4; ++d) {
        // A list is empty only when the side has no pieces, since the first piece adds a path in
        // each direction; x then stays 0.
        if (lists[d].empty()) {
            continue;
        }
        float best = lists[d].front().value;
        for (const Path& p : lists[d]) {
            best = std::max(best, p.value);
        }
        // The weight is applied before the comparison with the other directions and with the
        // length. For lengths 3 to 5 a diagonal value one below the length still stays under it:
        // 2, 3 and 4 become 2.282, 3.423 and 4.564.
        if (d >= 2) {
            best *= 1.141f;
        }
        x = any ? std::max(x, best) : best;
        any = true;
    }
    if (x < static_cast<float>(length)) {
        return x;
    }
    return std::fmod(x, static_cast<float>(length)) == 0.0f ? 100.0f : 114.1f;
}

TEST(LinePaths, BoardValueAgreesWithPathByPathDefinitionOnRandomBoards) {
    // The seed is fixed and the numbers are reduced with % instead of a standard distribution,
    // whose results may differ between library implementations, so the same boards come up
    // everywhere.
    std::mt19937 gen(12345);
    for (int round = 0; round < 1500; ++round) {
        const int w = 1 + static_cast<int>(gen() % 9);
        const int h = 1 + static_cast<int>(gen() % 9);
        const int length = 3 + static_cast<int>(gen() % 3);
        const int fill = static_cast<int>(gen() % 70);
        Board board(w, h);
        for (Position& p : board.States()) {
            const int roll = static_cast<int>(gen() % 100);
            // At fill 69, rolls 0 to 33 give a cross, 34 to 68 a circle and the rest an empty
            // cell; at fill 0 the board stays empty.
            p.type = roll < fill / 2 ? X : roll < fill ? O : Tile::TYPE_NONE;
        }
        for (int side : {X, O}) {
            const float expected = ReferenceValue(board, length, side);
            ASSERT_FLOAT_EQ(BoardHelper::GetPositionValue(board, length, side), expected)
                << board.Visualize() << "length " << length << ", side " << side;
            bool refWin = false;
            for (Position* piece : board.GetPlayerPositions(side)) {
                for (PathFn fn : {&BoardHelper::GetVertical, &BoardHelper::GetHorizontal,
                                  &BoardHelper::GetDiagonalOne, &BoardHelper::GetDiagonalTwo}) {
                    // Raw path values are compared here, without the diagonal weight that
                    // ReferenceValue adds.
                    refWin = refWin || fn(board, side, *piece, length).value >= length;
                }
            }
            ASSERT_EQ(BoardHelper::IsWinPosition(board, length, side), refWin) << board.Visualize();
        }
        // The value with one more piece, judged without a copy, is the copy's value.
        std::vector<Position*> empty = board.GetEmptyPositions();
        // A full board has no cell to try, and the modulo below would divide by zero.
        if (!empty.empty()) {
            const Position* cell = empty[gen() % empty.size()];
            const int type = gen() % 2 == 0 ? X : O;
            Board copy(board);
            // `cell` points into `board`, so the copy is addressed by coordinates and the original
            // stays without the move.
            copy(cell->x, cell->y).type = type;
            for (int side : {X, O}) {
                // Exact equality, unlike the float tolerance above: both ways have to reach the
                // identical value, for the side that moved and for the other one.
                ASSERT_EQ(BoardHelper::GetPositionValueWithMove(board, cell->x, cell->y, type,
                                                                length, side),
                          BoardHelper::GetPositionValue(copy, length, side));
            }
        }
    }
}

// The path functions take a non-const Board&, so the compiler does not rule out writes; comparing
// the pictures does the checking.
TEST(LinePaths, ReadOnlyOnTheBoard) {
    Board board = Picture("XX.O/..X./O.../....");
    const std::string before = board.Visualize();
    BoardHelper::GetPositionValue(board, 3, X);
    BoardHelper::GetDiagonalTwo(board, X, board(0, 0), 3);
    BoardHelper::IsWinPosition(board, 3, O);
    EXPECT_EQ(board.Visualize(), before);
}

}  // namespace
}  // namespace noughts::ai
