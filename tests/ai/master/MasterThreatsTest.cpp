// The threat-space search: wins by fours and by threes found, defences it must respect, and
// every win it claims on the small boards confirmed by the exact solver.
#include "ai/master/MasterThreats.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ai/master/MasterPictures.h"
#include "ai/master/MasterSolver.h"

namespace noughts::ai::master {
namespace {

using testing::BoardOf;

struct ThreatCase {
    std::string name;
    std::vector<std::string> rows;
    int link;
    bool byFours;   // a win by fours alone
    bool byThrees;  // a win once threes count too
};

void PrintTo(const ThreatCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreatSearchTest : public ::testing::TestWithParam<ThreatCase> {};

TEST_P(ThreatSearchTest, FindsTheWinsThereAreAndNoOthers) {
    const ThreatCase& c = GetParam();
    MasterBoard board = BoardOf(c.rows, c.link);
    const int stones = board.Stones();
    MasterThreats threats(board.Rules());
    EXPECT_EQ(threats.Vcf(board, 10), c.byFours);
    if (c.byFours) {
        EXPECT_GE(threats.WinningMove(), 0);
    }
    const bool threes = threats.Vct(board, 6);
    EXPECT_EQ(threes, c.byThrees);
    if (threes) {
        ASSERT_GE(threats.WinningMove(), 0);
        EXPECT_EQ(board.At(threats.WinningMove()), kEmpty);
    }
    EXPECT_EQ(board.Stones(), stones) << "the board is left as it was given";
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ThreatSearchTest,
    ::testing::Values(
        // Cross to move: a four on row 4 forces the block, then two fives at once.
        ThreatCase{"continuous fours",
                   {"_________", "_________", "_________", "___X_____", "__XX_X___", "___X_____",
                    "_OO_O____", "O___O____", "_________"},
                   5,
                   true,
                   true},
        // Two twos crossing: one stone makes two open threes, no four anywhere.
        ThreatCase{"two open threes at once",
                   {"_________", "_________", "_________", "___XX____", "_________", "_____X___",
                    "_____X___", "O_______O", "O_______O"},
                   5,
                   false,
                   true},
        // The circles' open four: the crosses can only block one end.
        ThreatCase{"nothing against a four of the opponent",
                   {"_________", "_________", "_________", "___XX____", "_________", "_____X___",
                    "_OOOO_X__", "O________", "_________"},
                   5,
                   false,
                   false},
        ThreatCase{"a lone two is no win",
                   {"_________", "_________", "_________", "_________", "___XX____", "_________",
                    "_________", "O_______O", "_________"},
                   5,
                   false,
                   false}),
    noughts::testing::ByName{});

TEST(ThreatDefenceTest, AnOpenThreeIsAnsweredAtItsEndsOrByACounterFour) {
    // Circles to move against the crosses' open three on row 4; the circles have a four to
    // make on column 1.
    MasterBoard board = BoardOf({"_________", "_O_______", "_O_______", "_O_______", "___XXX___",
                                 "_________", "_________", "_________", "X________"},
                                5, 2);
    int defences[MasterBoard::kMaxCells];
    const int count = MasterThreats::ThreeDefences(board, defences);
    std::vector<int> cells(defences, defences + count);
    for (int cell : {4 * 9 + 2, 4 * 9 + 6, 4 * 9 + 1, 4 * 9 + 7}) {
        EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end()) << cell;
    }
    for (int cell : {0 * 9 + 1, 4 * 9 + 1}) {
        EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end())
            << "counter-four " << cell;
    }
    EXPECT_EQ(std::find(cells.begin(), cells.end(), 0), cells.end()) << "a cell far away";
}

// Random positions of the boards the solver proves: a win the threat search claims for the side
// to move is a win.
TEST(ThreatSoundnessTest, EveryClaimedWinIsProvedByTheSolver) {
    std::mt19937 random(3);
    int claimed = 0;
    for (int link : {3, 4}) {
        MasterRules rules;
        rules.size = 4;
        rules.link = link;
        MasterSolver solver(rules);
        MasterThreats threats(rules);
        for (int trial = 0; trial < 300; ++trial) {
            MasterBoard board(rules);
            const int stones = 2 + static_cast<int>(random() % 7);
            while (board.Stones() < stones) {
                const int cell = static_cast<int>(random() % 16);
                if (board.At(cell) == kEmpty && !board.WouldWin(cell, board.ToMove())) {
                    board.Play(cell, board.ToMove());
                }
            }
            if (board.HasWinner()) {
                continue;
            }
            if (threats.Vct(board, 6)) {
                ++claimed;
                EXPECT_GT(solver.Solve(board), 0) << "link " << link << ", trial " << trial;
            }
        }
    }
    EXPECT_GT(claimed, 20) << "the test needs wins to check";
}

}  // namespace
}  // namespace noughts::ai::master
