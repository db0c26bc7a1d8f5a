// The search on boards the solver leaves to it: the forced moves it must find, wins by
// continuous fours, and a legal move however early it is stopped.
#include "ai/master/MasterSearch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "ai/master/MasterPictures.h"
#include "ai/master/MasterPlayer.h"
#include "ai/master/MasterScore.h"
#include "ai/master/MasterThreats.h"

namespace noughts::ai::master {
namespace {

using testing::BoardOf;
using testing::CellAt;

struct Tactic {
    std::string name;
    std::vector<std::string> rows;
    int link;
    std::vector<int> bestCells;  // x + size * y; any of them is right
};

void PrintTo(const Tactic& c, std::ostream* os) {
    *os << c.name;
}

class SearchTacticTest : public ::testing::TestWithParam<Tactic> {};

TEST_P(SearchTacticTest, FindsTheForcedMove) {
    const Tactic& t = GetParam();
    MasterBoard board = BoardOf(t.rows, t.link);
    MasterSearch search(board.Rules());
    MasterLimits limits;
    limits.budget = std::chrono::seconds(60);  // stopped by nodes, never by the clock
    limits.maxNodes = 200000;
    const MasterThought thought = search.Think(board, limits);
    EXPECT_NE(std::find(t.bestCells.begin(), t.bestCells.end(), thought.cell), t.bestCells.end())
        << "played " << thought.cell;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SearchTacticTest,
    ::testing::Values(Tactic{"completes its five",
                             {"_________", "_________", "__XXXX___", "__OOOO___", "_________",
                              "_________", "_________", "_________", "_________"},
                             5,
                             {CellAt(9, 1, 2), CellAt(9, 6, 2)}},
                      Tactic{"blocks the only five",
                             {"_________", "_________", "__OOOOX__", "_____X___", "____X____",
                              "_________", "_________", "_________", "_________"},
                             5,
                             {CellAt(9, 1, 2)}},
                      // Cross to move: a four on row 4 forces the block, then the diagonal four and
                      // the column make two fives at once.
                      Tactic{"wins by continuous fours",
                             {"_________", "_________", "_________", "___X_____", "__XX_X___",
                              "___X_____", "_OO_O____", "O___O____", "_________"},
                             5,
                             {CellAt(9, 4, 4), CellAt(9, 3, 6), CellAt(9, 3, 2), CellAt(9, 3, 1)}},
                      // Blocking one step further out leaves the circles an open four.
                      Tactic{"stops an open three",
                             {"_________", "_________", "_________", "____X____", "___OOO___",
                              "____X____", "_________", "_________", "_________"},
                             5,
                             {CellAt(9, 2, 4), CellAt(9, 6, 4)}},
                      // Every move loses to the crosses' best play; most let them make two
                      // threats at once next move, and the one below puts that off the longest.
                      Tactic{"loses as late as it can when every move loses",
                             {"_______", "__X____", "XOOOX__", "___X___", "_______", "_______",
                              "_______"},
                             4,
                             {CellAt(7, 2, 4)}}),
    noughts::testing::ByName{});

// Positions from games lost to strong engines, master to move (moves as x,y from the empty board,
// the first mover first). A quiet move there lets a forced sequence of threes and fours through.
struct Holding {
    std::string name;
    int size;
    std::string moves;
    std::pair<int, int> losing;  // what the old search played
    std::vector<std::pair<int, int>>
        holding;  // those known to hold or not refuted by a deep search
};

void PrintTo(const Holding& c, std::ostream* os) {
    *os << c.name;
}

class HoldingMoveTest : public ::testing::TestWithParam<Holding> {};

TEST_P(HoldingMoveTest, PlaysAMoveThatHolds) {
    const Holding& c = GetParam();
    MasterRules rules;
    rules.size = c.size;
    rules.link = 5;
    MasterBoard board(rules);
    std::istringstream in(c.moves);
    int side = 1;
    for (std::string move; in >> move; side = Other(side)) {
        const auto comma = move.find(',');
        board.Play(std::stoi(move.substr(comma + 1)) * c.size + std::stoi(move.substr(0, comma)),
                   side);
    }
    board.SetToMove(side);
    MasterSearch search(rules);
    MasterLimits limits;
    limits.budget = std::chrono::seconds(60);  // stopped by nodes, never by the clock
    limits.maxNodes = 300000;
    const int cell = search.Think(board, limits).cell;
    const std::pair<int, int> played{cell % c.size, cell / c.size};
    EXPECT_NE(played, c.losing);
    if (!c.holding.empty()) {
        EXPECT_NE(std::find(c.holding.begin(), c.holding.end(), played), c.holding.end())
            << "played " << played.first << "," << played.second;
    }
    board.Play(cell, side);
    MasterThreats threats(rules);
    threats.SetNodeLimit(100000);
    EXPECT_FALSE(threats.Vct(board, 10)) << "the opponent wins by threats";
}

INSTANTIATE_TEST_SUITE_P(
    LostGames, HoldingMoveTest,
    ::testing::Values(
        Holding{"9x9, after which the first mover won in 21 plies",
                9,
                "3,4 2,4 4,3 2,5 2,3 4,5 3,3 5,3 3,5 3,2 3,6 3,7 1,3 0,3 4,4 5,5",
                {2, 6},
                {{6, 4}}},
        Holding{"8x8, after which the first mover won in 13 plies",
                8,
                "4,4 3,3 3,2 4,3 3,4 2,4 4,2 2,3 5,3 2,2 2,5 1,3 0,3 3,5 4,6 2,1 2,0 3,1 5,4 "
                "4,1 6,4 7,4 5,1 5,2 6,3 1,1 0,1 1,4 1,0",
                {7, 3},
                {{6, 5}, {3, 6}}}),
    noughts::testing::ByName{});

TEST(SearchLimitTest, StopsAtItsNodeBudgetWithALegalMove) {
    MasterBoard board = BoardOf({"_________", "_________", "___O_____", "___XX____", "____XO___",
                                 "_____O___", "_________", "_________", "_________"},
                                5);
    for (uint64_t nodes : {uint64_t{1}, uint64_t{50}, uint64_t{5000}}) {
        MasterSearch search(board.Rules());
        MasterLimits limits;
        limits.budget = std::chrono::seconds(60);
        limits.maxNodes = nodes;
        const MasterThought thought = search.Think(board, limits);
        ASSERT_GE(thought.cell, 0);
        EXPECT_EQ(board.At(thought.cell), kEmpty);
        // The node test runs before every node: at most the one that noticed is over.
        EXPECT_LE(thought.nodes, nodes + 1);
        EXPECT_EQ(board.Stones(), 6) << "the board is left as it was given";
    }
}

TEST(SearchLimitTest, AnExhaustedClockStillGivesALegalMove) {
    MasterBoard board =
        BoardOf({"_______", "_______", "__XO___", "___X___", "___O___", "_______", "_______"}, 4);
    MasterPlayer player(board.Rules());
    MasterLimits limits;
    limits.budget = std::chrono::milliseconds(0);
    const MasterThought thought = player.Think(board, limits);
    ASSERT_GE(thought.cell, 0);
    EXPECT_EQ(board.At(thought.cell), kEmpty);
}

TEST(FourSearchTest, TellsAForcedWinFromAFourThatIsBlocked) {
    MasterBoard wins = BoardOf({"_________", "_________", "_________", "___X_____", "__XX_X___",
                                "___X_____", "_OO_O____", "O___O____", "_________"},
                               5);
    MasterSearch search(wins.Rules());
    EXPECT_TRUE(search.WinsByFours(wins, 4));
    // One four only, and its block ends it.
    MasterBoard blocked = BoardOf({"_________", "_________", "_________", "_________", "OXXX_____",
                                   "_________", "___O_____", "__O______", "_________"},
                                  5);
    EXPECT_FALSE(search.WinsByFours(blocked, 4));
}

}  // namespace
}  // namespace noughts::ai::master
