// The solver's values of known positions, the same value for every mirror image, and its
// early draw against the referee's.
#include "ai/master/MasterSolver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ai/master/MasterPictures.h"
#include "ai/master/MasterScore.h"
#include "engine/services/Random.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"

namespace noughts::ai::master {
namespace {

using testing::BoardOf;

enum class Outcome { Win, Draw, Loss };

Outcome OutcomeOf(int value) {
    return value > 0 ? Outcome::Win : value < 0 ? Outcome::Loss : Outcome::Draw;
}

struct KnownValue {
    std::string name;
    std::vector<std::string> rows;
    int link;
    Outcome outcome;  // for the side to move
    int stonesAtEnd;  // with best play on both sides; 0 for a draw
};

void PrintTo(const KnownValue& c, std::ostream* os) {
    *os << c.name;
}

class SolverValueTest : public ::testing::TestWithParam<KnownValue> {};

TEST_P(SolverValueTest, ProvesTheKnownValue) {
    const KnownValue& c = GetParam();
    MasterBoard board = BoardOf(c.rows, c.link);
    MasterRules rules = board.Rules();
    MasterSolver solver(rules);
    const int value = solver.Solve(board);
    EXPECT_EQ(OutcomeOf(value), c.outcome) << value;
    if (c.outcome == Outcome::Win) {
        EXPECT_EQ(value, WinAt(c.stonesAtEnd));
    } else if (c.outcome == Outcome::Loss) {
        EXPECT_EQ(value, LossAt(c.stonesAtEnd));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SolverValueTest,
    ::testing::Values(
        KnownValue{"3x3 empty board is a draw", {"___", "___", "___"}, 3, Outcome::Draw, 0},
        KnownValue{"4x4 run of 4 empty board is a draw",
                   {"____", "____", "____", "____"},
                   4,
                   Outcome::Draw,
                   0},
        // Two of its stones in the middle of a line that the reply missed leave two ends open:
        // the first mover wins with its third stone.
        KnownValue{"4x4 run of 3 empty board is a first-mover win",
                   {"____", "____", "____", "____"},
                   3,
                   Outcome::Win,
                   5},
        KnownValue{"a run completed at once", {"XX_", "OO_", "___"}, 3, Outcome::Win, 5},
        // Circle to move blocks one of the two open cells; the cross takes the other.
        KnownValue{"a fork loses", {"X_X", "_O_", "X__"}, 3, Outcome::Loss, 6},
        // The corner reply to the centre opening is the only one that holds.
        KnownValue{"an edge reply to the centre loses", {"_O_", "_X_", "___"}, 3, Outcome::Win, 7},
        KnownValue{"4x4 run of 4 after a corner opening is a draw",
                   {"X___", "____", "____", "____"},
                   4,
                   Outcome::Draw,
                   0}),
    noughts::testing::ByName{});

TEST(SolverSymmetryTest, EveryMirrorImageHasTheSameValue) {
    engine::Random::Seed(5);
    MasterRules rules;
    rules.size = 4;
    rules.link = 3;
    MasterSolver solver(rules);
    for (int trial = 0; trial < 5; ++trial) {
        // A random position of four stones, no run in it.
        MasterBoard board(rules);
        while (board.Stones() < 4) {
            const int cell = engine::Random::Range(0, board.Cells());
            if (board.At(cell) == kEmpty && !board.WouldWin(cell, board.ToMove())) {
                board.Play(cell, board.ToMove());
            }
        }
        const int value = solver.Solve(board);
        for (int s = 1; s < MasterBoard::kSymmetries; ++s) {
            MasterBoard image(rules);
            std::vector<int> crosses;
            std::vector<int> circles;
            for (int cell = 0; cell < board.Cells(); ++cell) {
                if (board.At(cell) == 1) {
                    crosses.push_back(board.Image(s, cell));
                } else if (board.At(cell) == 2) {
                    circles.push_back(board.Image(s, cell));
                }
            }
            for (size_t i = 0; i < crosses.size(); ++i) {
                image.Play(crosses[i], 1);
                if (i < circles.size()) {
                    image.Play(circles[i], 2);
                }
            }
            ASSERT_EQ(image.CanonicalKey(), board.CanonicalKey());
            MasterSolver fresh(rules);
            EXPECT_EQ(fresh.Solve(image), value) << "symmetry " << s;
        }
    }
}

// The referee's early draw, replayed on random games of the small settings, agrees with the
// master board's after every move.
TEST(EarlyDrawTest, AgreesWithTheReferee) {
    engine::Random::Seed(9);
    struct Setting {
        int size;
        int link;
    };
    for (const Setting& s : {Setting{3, 3}, Setting{4, 4}, Setting{4, 3}, Setting{5, 4}}) {
        const DataLevel level(s.size, s.link, 1);
        MasterRules rules;
        rules.size = s.size;
        rules.link = s.link;
        for (int game = 0; game < 60; ++game) {
            DataBoard referee;
            referee.StartGame(level);
            MasterBoard board(rules);
            while (!referee.isEnd) {
                int cell = 0;
                do {
                    cell = engine::Random::Range(0, board.Cells());
                } while (board.At(cell) != kEmpty);
                const int side = board.ToMove();
                referee.PlayStep(side, cell);
                const bool won = board.WouldWin(cell, side);
                board.Play(cell, side);
                EXPECT_EQ(referee.winSide != 0, won);
                if (!won) {
                    EXPECT_EQ(referee.isEnd, board.Empties() == 0 || board.IsEarlyDraw())
                        << s.size << "x" << s.size << " game " << game << " stone "
                        << board.Stones();
                }
            }
        }
    }
}

}  // namespace
}  // namespace noughts::ai::master
