/*
 * Plays moves on a DataBoard and checks how it referees them: wins and the cells they report, full
 * and early draws, undo, and neighbour order. The fixture registers a callback returning present_,
 * so a board started without an argument takes its level from there, while some tests hand the
 * level over directly. Many positions are written as rows of O, X and dots and then completed by
 * one PlayStep, whose outcome is read from the board's fields. Helpers in the file judge dead
 * positions and generate legal move sequences without relying on the results under test.
 */
#include "match/DataBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "match/Define.h"
#include "match/LevelInPlay.h"

namespace noughts {
namespace {

using Cells = std::vector<int32_t>;

// "OX./..." row by row: O, X, and '.' for an empty cell; '/' and spaces are skipped.
Cells Parse(const std::string& rows) {
    Cells out;
    for (char ch : rows) {
        if (ch == 'O') {
            out.push_back(Define::Pieces::O);
        } else if (ch == 'X') {
            out.push_back(Define::Pieces::X);
        } else if (ch == '.') {
            out.push_back(Define::Pieces::empty);
        }
    }
    return out;
}

// A board refereeing the level in play, registered as the controller registers it.
class DataBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback reads present_ each time it is asked, so a test can swap the level in
        // mid-match by assigning present_, without registering again.
        LevelInPlay::Register([this] { return present_; });
    }
    // The registered callback holds a pointer to this fixture, which is destroyed after the test,
    // so it must be cleared here.
    void TearDown() override { LevelInPlay::Register(nullptr); }

    void Start(int32_t side, int32_t link) {
        // present_ has to be set first: StartGame without an argument looks up the level in play.
        present_ = std::make_shared<DataLevel>(side, link);
        board_.StartGame();
    }
    // Starts on `side`/`link` and fills the position without refereeing it.
    void Position(int32_t side, int32_t link, const std::string& rows) {
        Start(side, link);
        board_.StartFromPosition(*present_, Parse(rows));
    }

    std::shared_ptr<DataLevel> present_;
    DataBoard board_;
};

TEST_F(DataBoardTest, StartGameResetsFromTheLevelInPlay) {
    Start(3, 3);
    // A move on the smaller board leaves a stone, a step count and a last cell behind, so the
    // second Start has something to clear.
    board_.PlayStep(1, 4);
    Start(5, 4);
    EXPECT_EQ(board_.rowNum, 5);
    EXPECT_EQ(board_.cellNum, 25);
    EXPECT_EQ(board_.stepNum, 0);
    EXPECT_FALSE(board_.isEnd);
    EXPECT_EQ(board_.winCell, -1);
    EXPECT_TRUE(board_.winList.empty());
    EXPECT_EQ(board_.winSide, 0);
    EXPECT_EQ(board_.lastCell, -1);
    EXPECT_EQ(board_.GetChessBoard(), Cells(25, 0));
}

// One winning move: the position before it, the cell O takes, and the cells the board must report,
// in their exact order.
struct WinCase {
    const char* name;
    int32_t side;
    int32_t link;
    std::string position;  // before the winning move
    int32_t move;          // O plays here
    Cells winList;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class DataBoardWinTest : public DataBoardTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(DataBoardWinTest, WinningMoveReportsTheFirstRunInScanOrder) {
    const WinCase& c = GetParam();
    Position(c.side, c.link, c.position);
    engine::LogCapture log;
    board_.PlayStep(Define::Pieces::O, c.move);

    EXPECT_TRUE(board_.isEnd);
    EXPECT_EQ(board_.winSide, Define::Pieces::O);
    // The winning cell is the one just played, even where the reported run starts elsewhere.
    EXPECT_EQ(board_.winCell, c.move);
    EXPECT_EQ(board_.lastCell, c.move);
    EXPECT_EQ(board_.winList, c.winList);
    EXPECT_TRUE(log.Contains(engine::Str("CheckWinLink side = 1, cell = ", c.move)));
    EXPECT_TRUE(log.Contains(engine::Str("PlayStep winCell = ", c.move, ", winSide = 1")));
}

// The expected lists pin the scan order. In RowBeforeColumn, O on 0 completes both 0, 1, 2 and 0,
// 3, 6, and the row is reported. In FirstCellsOfALongerRun, O on 2 makes five in a row where three
// are needed, so only 0, 1, 2 are listed. Rising diagonals are listed from their lower left end,
// as 6, 4, 2. In the 9x9 case row 2 starts at cell 18, so its stones stand on 20 to 23 and the
// move on 24 makes five.
INSTANTIATE_TEST_SUITE_P(
    Lines, DataBoardWinTest,
    ::testing::Values(
        WinCase{"RowOf3", 3, 3, "OO./XX./...", 2, {0, 1, 2}},
        WinCase{"Column", 3, 3, ".OX/.OX/...", 7, {1, 4, 7}},
        WinCase{"FallingDiagonal", 3, 3, "OX./XO./...", 8, {0, 4, 8}},
        WinCase{"RisingDiagonalFromLowerLeft", 3, 3, "X.O/XO./...", 6, {6, 4, 2}},
        WinCase{"RowBeforeColumn", 3, 3, ".OO/OXX/OX.", 0, {0, 1, 2}},
        WinCase{"FirstCellsOfALongerRun", 5, 3, "OO.OO/XX.XX/...../...../.....", 2, {0, 1, 2}},
        WinCase{"OffMainFallingDiagonal", 4, 3, ".O../..O./..../....", 11, {1, 6, 11}},
        WinCase{"RisingDiagonalFromTheBottomRow", 4, 3, "..../...O/..O./....", 13, {13, 10, 7}},
        WinCase{"RunNotAtTheLineStart",
                9,
                5,
                "........./........./..OOOO.../........./........./........./........./"
                "........./.........",
                24,
                {20, 21, 22, 23, 24}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The run length of a win is asked of the level in play at each move, so a replaced level
// counts at once.
TEST_F(DataBoardTest, WinTestReadsTheRunLengthOfTheLevelInPlayAtTheMove) {
    Start(5, 4);
    board_.PlayStep(Define::Pieces::O, 0);
    board_.PlayStep(Define::Pieces::O, 1);
    // Only the run length drops, from 4 to 3; the board is not restarted, so the stones on 0 and 1
    // still count and the third stone wins.
    present_ = std::make_shared<DataLevel>(5, 3);
    board_.PlayStep(Define::Pieces::O, 2);
    EXPECT_TRUE(board_.isEnd);
    EXPECT_EQ(board_.winList, (Cells{0, 1, 2}));
}

TEST_F(DataBoardTest, CheckAble2WinNeedsTheGoalInUnbrokenCells) {
    Position(5, 4, "OOXOO/...../...../...../.....");
    // Row 0 holds four O stones, but the X on cell 2 splits them into two pairs, so a goal of 4
    // finds nothing while a goal of 2 finds the first pair.
    EXPECT_TRUE(board_.CheckAble2Win(board_.GetChessBoard(), 1, 0, 4).empty());
    EXPECT_EQ(board_.CheckAble2Win(board_.GetChessBoard(), 1, 0, 2), (Cells{0, 1}));
    // The run need not pass through the cell asked about: the row of cell 4 is scanned whole.
    EXPECT_EQ(board_.CheckAble2Win(board_.GetChessBoard(), 1, 4, 2), (Cells{0, 1}));
    EXPECT_EQ(board_.CheckAble2Win(board_.GetChessBoard(), 2, 2, 1), (Cells{2}));
}

TEST_F(DataBoardTest, FillingTheLastCellWithoutARunIsADraw) {
    Position(3, 3, "OXO/OXX/XO.");
    // The last stone leaves X O X in the bottom row, O X X in the right column and O X X on the
    // falling diagonal, so the full board has no winner and winCell stays -1.
    board_.PlayStep(Define::Pieces::X, 8);  // X on 8: no run
    EXPECT_TRUE(board_.isEnd);
    EXPECT_EQ(board_.winSide, 0);
    EXPECT_EQ(board_.winCell, -1);
    EXPECT_TRUE(board_.winList.empty());
}

TEST_F(DataBoardTest, FillingTheLastCellWithARunIsAWin) {
    Position(3, 3, "OXO/XXO/XO.");
    // This move fills the board and completes the right column 2, 5, 8 at once; the win has to
    // take precedence over the full-board draw.
    board_.PlayStep(Define::Pieces::O, 8);
    EXPECT_TRUE(board_.isEnd);
    EXPECT_EQ(board_.winSide, 1);
    EXPECT_EQ(board_.winList, (Cells{2, 5, 8}));
}

TEST_F(DataBoardTest, EighthMoveEndsADeadPositionEarly) {
    Position(3, 3, "OXO/OXX/X..");
    board_.PlayStep(Define::Pieces::O, 7);
    // Seven stones came from the position and one from PlayStep, so the step count must include
    // stones that were placed without being played. Cell 8 is still empty, but its row, column and
    // diagonal each hold both sides.
    EXPECT_EQ(board_.stepNum, 8);
    EXPECT_TRUE(board_.isEnd);
    EXPECT_EQ(board_.winSide, 0);
}

TEST_F(DataBoardTest, NoEarlyDrawWhileOneSideCanStillCompleteARun) {
    Position(3, 3, "OXO/OXX/X.O");
    // O or X on 7: X could complete the middle column.
    EXPECT_FALSE(board_.CheckDraw());
}

// Every window of `link` cells in the four directions that holds only `side` and empty cells.
bool CanComplete(const Cells& cells, int32_t n, int32_t link, int32_t side) {
    // Right, down, falling diagonal and rising diagonal. The opposite directions are not needed,
    // because the same window is found from its other end.
    const int dirs[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < n; ++c) {
            for (const auto& [dr, dc] : dirs) {
                bool open = true;
                for (int32_t k = 0; k < link && open; ++k) {
                    int32_t rr = r + dr * k;
                    int32_t cc = c + dc * k;
                    // The bounds are tested before the cells are read, so a window that runs off
                    // the board counts as closed and never indexes outside the vector.
                    open = rr >= 0 && rr < n && cc >= 0 && cc < n &&
                           (cells[rr * n + cc] == side || cells[rr * n + cc] == 0);
                }
                if (open) {
                    return true;
                }
            }
        }
    }
    return false;
}

// maxEmpty is 30 percent of the cells rounded down: 4 of 16, 7 of 25, 10 of 36, 14 of 49, 19 of 64
// and 24 of 81.
struct DrawCase {
    int32_t side;
    int32_t link;
    int32_t maxEmpty;  // the most empty cells that still allow an early draw
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.side << "x" << c.side << " link " << c.link << ", at most " << c.maxEmpty << " empty";
}

class DataBoardEarlyDrawTest : public DataBoardTest,
                               public ::testing::WithParamInterface<DrawCase> {};

// A dead position (neither side can complete a run whatever it gets) is an early draw with
// maxEmpty empty cells and is not one with a single cell more.
TEST_P(DataBoardEarlyDrawTest, AppliesAtThirtyPercentAndNotAbove) {
    const auto [n, link, maxEmpty] = GetParam();
    // A filling whose runs are at most two long in every direction.
    Cells cells(static_cast<size_t>(n * n));
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t c = 0; c < n; ++c) {
            // Row 0 reads O O X X and repeats, and each following row is shifted by two. Going
            // down a column the sum grows by 2, so the stones alternate; along either diagonal it
            // changes by 3 or -1, which gives pairs again.
            cells[r * n + c] = (c + 2 * r) % 4 < 2 ? Define::Pieces::O : Define::Pieces::X;
        }
    }
    ASSERT_FALSE(CanComplete(cells, n, link, 1));
    ASSERT_FALSE(CanComplete(cells, n, link, 2));
    // Empty cells one by one wherever the position stays dead.
    std::vector<int32_t> emptied;
    // Stops once there is one empty cell more than an early draw allows, which is the first
    // position the test needs.
    for (int32_t i = 0; i < n * n && static_cast<int32_t>(emptied.size()) <= maxEmpty; ++i) {
        // A step of 11 shares no factor with the sizes used, from 16 to 81, so every cell is tried
        // once and the gaps are scattered. On 5x5 it visits 0, 11, 22, 8 and so on.
        const int32_t cell = (i * 11) % (n * n);
        const int32_t kept = cells[cell];
        cells[cell] = 0;
        // A cell whose removal would give either side an open window gets its stone back, so the
        // position stays dead after each round.
        if (CanComplete(cells, n, link, 1) || CanComplete(cells, n, link, 2)) {
            cells[cell] = kept;
        } else {
            emptied.push_back(cell);
        }
    }
    ASSERT_EQ(static_cast<int32_t>(emptied.size()), maxEmpty + 1) << "no dead position found";

    DataLevel level(n, link);
    board_.StartFromPosition(level, cells);
    EXPECT_FALSE(board_.CheckDraw()) << maxEmpty + 1 << " empty cells of " << n * n;
    // Filling one gap brings the count down to maxEmpty. The position stays dead whichever stone
    // goes in, since a stone opens no window that an empty cell left closed. On 4x4 this goes from
    // 5 of 16 empty, about 31 percent, to 4 of 16, or 25 percent.
    cells[emptied.back()] = Define::Pieces::O;
    board_.StartFromPosition(level, cells);
    EXPECT_TRUE(board_.CheckDraw()) << maxEmpty << " empty cells of " << n * n;
}

INSTANTIATE_TEST_SUITE_P(Sides, DataBoardEarlyDrawTest,
                         ::testing::Values(DrawCase{4, 4, 4}, DrawCase{5, 4, 7}, DrawCase{5, 5, 7},
                                           DrawCase{6, 4, 10}, DrawCase{7, 5, 14},
                                           DrawCase{8, 5, 19}, DrawCase{9, 5, 24}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.side) + "x" +
                                    std::to_string(testCase.param.side) + "link" +
                                    std::to_string(testCase.param.link);
                         });

TEST_F(DataBoardTest, CellTests) {
    Start(3, 3);
    // Off-board cells are reported as not empty, so a caller looking for a playable cell needs no
    // separate bounds check. On 3x3 the last valid index is 8.
    EXPECT_FALSE(board_.IsCellEmpty(-1));
    EXPECT_FALSE(board_.IsCellEmpty(9));
    EXPECT_FALSE(board_.IsCellInBoard(9));
    EXPECT_TRUE(board_.IsCellEmpty(8));
    board_.PlayStep(2, 8);
    EXPECT_FALSE(board_.IsCellEmpty(8));
    EXPECT_EQ(board_.GetAllAvailableCell(), (Cells{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DataBoardTest, GetChessBoardIsACopy) {
    Start(3, 3);
    Cells copy = board_.GetChessBoard();
    copy[0] = 2;
    EXPECT_TRUE(board_.IsCellEmpty(0));
}

TEST_F(DataBoardTest, NeighboursComeInTheirFixedOrderAndStayOnTheBoard) {
    Position(3, 3, "..X/.../...");
    EXPECT_EQ(board_.GetAvailableCellAround(0), (Cells{1, 3, 4}));
    // right, left, up, down, up-right, down-right, up-left, down-left
    EXPECT_EQ(board_.GetAvailableCellAround(4), (Cells{5, 3, 1, 7, 8, 0, 6}));
    // No wrapping from the end of one row to the next.
    EXPECT_EQ(board_.GetAvailableCellAround(3), (Cells{4, 0, 6, 1, 7}));
    EXPECT_TRUE(board_.GetAvailableCellAround(9).empty());
    EXPECT_TRUE(board_.GetAvailableCellAround(-1).empty());
}

TEST_F(DataBoardTest, ToolLevelRefereesWithoutAController) {
    // Without a registered callback, the side and the run length must come from the level given to
    // StartGame.
    LevelInPlay::Register(nullptr);
    DataLevel level(4, 4);
    board_.StartGame(level);
    for (int32_t cell : {0, 4, 1, 5, 2, 6}) {
        // The side follows from the step count, O on even counts. O gets 0, 1, 2 and X gets 4, 5,
        // 6, so after six moves O is to play and cell 3 completes the row.
        board_.PlayStep(board_.stepNum % 2 + 1, cell);
    }
    EXPECT_FALSE(board_.isEnd);
    board_.PlayStep(1, 3);
    EXPECT_EQ(board_.winList, (Cells{0, 1, 2, 3}));
}

// Everything a move can change in the referee.
struct RefereeState {
    Cells cells;
    int32_t stepNum, winCell, winSide, lastCell;
    bool isEnd;
    Cells winList, moves;
    bool operator==(const RefereeState&) const = default;
};

RefereeState StateOf(const DataBoard& b) {
    // The values must follow the declaration order of RefereeState: several neighbours share one
    // type, so a swapped pair would still compile.
    return {b.GetChessBoard(), b.stepNum, b.winCell, b.winSide,
            b.lastCell,        b.isEnd,   b.winList, b.Moves()};
}

// A legal sequence on `side`/`link` that does not end the match: cells drawn by a fixed
// generator, alternating O and X from O.
Cells MovesInPlay(int32_t side, int32_t link, uint32_t seed) {
    DataBoard probe;
    probe.StartGame(DataLevel(side, link));
    Cells moves;
    while (true) {
        Cells empty = probe.GetAllAvailableCell();
        // Unsigned arithmetic wraps by definition, so a seed gives the same sequence everywhere.
        // The low bits of such a generator repeat quickly, hence the shift before the remainder.
        seed = seed * 1664525u + 1013904223u;
        const int32_t cell = empty[(seed >> 8) % empty.size()];
        probe.PlayStep(static_cast<int32_t>(moves.size() % 2) + 1, cell);
        // The move that ends the match is left out. A full board ends it too, so the list of empty
        // cells has at least one entry whenever the loop comes round again.
        if (probe.isEnd) {
            return moves;
        }
        moves.push_back(cell);
    }
}

TEST_F(DataBoardTest, UndoLeavesTheRefereeAsAReplayWithoutTheMove) {
    struct Case {
        int32_t side, link;
        uint32_t seed;
    };
    for (const Case& c :
         {Case{3, 3, 1}, Case{4, 3, 2}, Case{5, 4, 3}, Case{7, 4, 4}, Case{9, 5, 5}}) {
        const Cells moves = MovesInPlay(c.side, c.link, c.seed);
        ASSERT_GE(moves.size(), 2u);
        // Each prefix length k is tried: the state after k - 1 moves is recorded, k moves are
        // replayed from a new start, and one undo must return move k and restore the recorded
        // state. With k = 1 that state is the untouched board.
        for (size_t k = 1; k <= moves.size(); ++k) {
            auto replay = [&](size_t count) {
                Start(c.side, c.link);
                for (size_t i = 0; i < count; ++i) {
                    board_.PlayStep(static_cast<int32_t>(i % 2) + 1, moves[i]);
                }
            };
            replay(k - 1);
            const RefereeState before = StateOf(board_);
            replay(k);
            EXPECT_EQ(board_.UndoStep(), moves[k - 1]);
            EXPECT_TRUE(StateOf(board_) == before)
                << c.side << "x" << c.side << "/" << c.link << ", undo of move " << k;
        }
    }
}

TEST_F(DataBoardTest, NothingToUndoAtTheStartOrOnceTheMatchIsOver) {
    Start(3, 3);
    EXPECT_EQ(board_.UndoStep(), -1);
    // O takes 0, 1, 2 and X takes 3, 4, so the fifth move wins; undo then returns -1 and must
    // leave every recorded field alone.
    for (int32_t cell : {0, 3, 1, 4, 2}) {
        board_.PlayStep(board_.stepNum % 2 + 1, cell);
    }
    ASSERT_TRUE(board_.isEnd);
    const RefereeState won = StateOf(board_);
    EXPECT_EQ(board_.UndoStep(), -1);
    EXPECT_TRUE(StateOf(board_) == won);
}

TEST_F(DataBoardTest, OnlyADrawWithEmptyCellsIsAnEarlyDraw) {
    struct Case {
        const char* position;
        int32_t side, cell;
        bool early;
    };
    // The first case ends with cell 8 empty. The second fills the board without a run, and the
    // third fills it with a win on the right column, so neither is early.
    for (const Case& c : {Case{"OXO/OXX/X..", Define::Pieces::O, 7, true},
                          Case{"OXO/OXX/XO.", Define::Pieces::X, 8, false},
                          Case{"OXO/XXO/XO.", Define::Pieces::O, 8, false}}) {
        Position(3, 3, c.position);
        board_.PlayStep(c.side, c.cell);
        ASSERT_TRUE(board_.isEnd) << c.position;
        EXPECT_EQ(board_.IsEarlyDraw(), c.early) << c.position;
    }
}

}  // namespace
}  // namespace noughts
