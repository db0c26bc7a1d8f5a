// The line patterns kept by the master board: what a stone makes on one line, and that the
// board's incremental patterns agree with a plain count of the runs on random positions.
#include "ai/master/MasterPatterns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "CaseNames.h"
#include "ai/master/MasterBoard.h"

namespace noughts::ai::master {
namespace {

// One row of a nine-cell board and the pattern expected for a stone on '*'. With exactLink set, a
// run longer than link does not count as a win.
struct LineCase {
    std::string name;
    std::string line;  // 'X' own, 'O' the opponent's, '_' empty, '*' the cell played
    int link;
    bool exactLink;
    Pattern pattern;
};

// GoogleTest finds this by argument-dependent lookup and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// The pattern a stone of X on '*' makes, read from a one-row board of the line (the board's edge
// blocks the line's ends).
Pattern PatternOf(const LineCase& c) {
    MasterRules rules;
    // The lines are nine characters long, so each lies wholly in row 0 and an index into the text
    // is also the cell number.
    rules.size = 9;
    rules.link = c.link;
    rules.exactLink = c.exactLink;
    MasterBoard board(rules);
    int centre = -1;
    // Stones go down in text order, not in turns, since Play is told the side. The cell marked '*'
    // stays empty: the pattern is asked for before a stone stands there.
    for (size_t x = 0; x < c.line.size(); ++x) {
        if (c.line[x] == 'X') {
            board.Play(static_cast<int>(x), 1);
        } else if (c.line[x] == 'O') {
            board.Play(static_cast<int>(x), 2);
        } else if (c.line[x] == '*') {
            centre = static_cast<int>(x);
        }
    }
    // Side 1 is the 'X' of the text, and direction 0 runs along the row.
    return board.LineAt(centre, 1, 0);
}

class LinePatternTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePatternTest, AStoneMakesThePatternOfItsRunLength) {
    EXPECT_EQ(static_cast<int>(PatternOf(GetParam())), static_cast<int>(GetParam().pattern));
}

// Pattern names are those of a run of five and shift with link: they tell how far the line is from
// winning, not how many stones it has. In "___X*____" with link 3 the stone makes two in a row,
// and either neighbour completes three, hence OpenFour. In "__X_X*X__" with link 5 only the gap at
// index 3 completes the run, hence Four. "O_XX*O___" leaves four cells between the circles, too
// few for five, hence Dead.
INSTANTIATE_TEST_SUITE_P(
    Lines, LinePatternTest,
    ::testing::Values(
        LineCase{"five", "__XX*XX__", 5, false, Pattern::Five},
        LineCase{"six wins the freestyle rule", "_XXX*XX__", 5, false, Pattern::Five},
        LineCase{"six wins nothing under the exact rule", "_XXX*XX__", 5, true, Pattern::One},
        LineCase{"open four", "__XX*X___", 5, false, Pattern::OpenFour},
        LineCase{"closed four", "OXXX*____", 5, false, Pattern::Four},
        LineCase{"broken four", "__X_X*X__", 5, false, Pattern::Four},
        LineCase{"open three", "___X*X___", 5, false, Pattern::OpenThree},
        LineCase{"closed three", "OXX*_____", 5, false, Pattern::Three},
        LineCase{"no room", "O_XX*O___", 5, false, Pattern::Dead},
        LineCase{"open three of a run of four", "___X*X___", 4, false, Pattern::OpenFour},
        LineCase{"two of a run of four", "____*X___", 4, false, Pattern::OpenThree},
        LineCase{"a run of three", "___X*____", 3, false, Pattern::OpenFour},
        LineCase{"three of a run of three", "___X*X___", 3, false, Pattern::Five}),
    noughts::testing::ByName{});

TEST(BoardPatternTest, FivesAgreeWithTheRunsOnRandomPositions) {
    // The fixed seed gives the same positions on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int size = 3; size <= 9; size += 2) {
        // A run cannot be longer than the board, so size 3 is tried with link 3 only, and the
        // larger sizes with 3, 4 and 5.
        for (int link = 3; link <= std::min(5, size); ++link) {
            for (int trial = 0; trial < 40; ++trial) {
                // Odd trials use the exact rule, even ones the freestyle rule.
                const bool exact = trial % 2 == 1;
                MasterRules rules;
                rules.size = size;
                rules.link = link;
                rules.exactLink = exact;
                MasterBoard board(rules);
                const int stones = static_cast<int>(random() % (size * size));
                for (int i = 0; i < stones; ++i) {
                    const int cell = static_cast<int>(random() % (size * size));
                    if (board.At(cell) == kEmpty) {
                        // Sides are drawn at random and play goes on after a win, so lopsided
                        // positions and finished runs are covered too. A draw that hits a taken
                        // cell is skipped.
                        board.Play(cell, 1 + static_cast<int>(random() % 2));
                    }
                }
                // Undo keeps the patterns too.
                for (int i = 0; i < stones / 3; ++i) {
                    board.Undo();
                }
                // The patterns kept through the plays and undos are those of the same stones
                // placed on a new board.
                MasterBoard fresh(rules);
                for (int cell = 0; cell < board.Cells(); ++cell) {
                    if (board.At(cell) != kEmpty) {
                        // Stones are replayed in cell order, not the order first played, so a
                        // pattern that depended on the order of moves would differ here.
                        fresh.Play(cell, board.At(cell));
                    }
                }
                for (int cell = 0; cell < board.Cells(); ++cell) {
                    for (int side : {1, 2}) {
                        // Patterns are compared at empty cells only, where they tell what a stone
                        // would make.
                        if (board.At(cell) != kEmpty) {
                            continue;
                        }
                        EXPECT_EQ(board.ThreatAt(cell, side), fresh.ThreatAt(cell, side))
                            << size << "/" << link << " cell " << cell;
                        for (int d = 0; d < 4; ++d) {
                            EXPECT_EQ(board.LineAt(cell, side, d), fresh.LineAt(cell, side, d))
                                << size << "/" << link << " cell " << cell << " line " << d;
                        }
                    }
                }
                for (int side : {1, 2}) {
                    // Room for every cell, so the limit passed to WinningCells cannot cut the
                    // count short.
                    int fives[MasterBoard::kMaxCells];
                    const int count = board.WinningCells(side, fives, MasterBoard::kMaxCells);
                    int expected = 0;
                    for (int cell = 0; cell < board.Cells(); ++cell) {
                        if (board.At(cell) == kEmpty) {
                            // WouldWin serves as the independent answer: a cell must be rated Five
                            // exactly when a stone there wins, under either rule.
                            const bool wins = board.WouldWin(cell, side);
                            EXPECT_EQ(board.ThreatAt(cell, side) == Threat::Five, wins)
                                << size << "/" << link << (exact ? " exact" : "") << " cell "
                                << cell;
                            expected += wins ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(count, expected);
                }
            }
        }
    }
}

}  // namespace
}  // namespace noughts::ai::master
