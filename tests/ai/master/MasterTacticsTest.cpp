// The tactics suite's positions the engine must solve within a node budget: forced wins by
// fours and by threes, and positions where all but a few moves lose.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "ai/master/MasterPlayer.h"
#include "ai/master/MasterTacticSuite.h"
#include "ai/master/MasterThreats.h"

namespace noughts::ai::master {
namespace {

using testing::TacticBoard;
using testing::TacticKind;
using testing::TacticPosition;

std::vector<TacticPosition> TestedPositions() {
    std::vector<TacticPosition> tested;
    for (const TacticPosition& t : testing::TacticSuite()) {
        if (t.inTests) {
            tested.push_back(t);
        }
    }
    return tested;
}

}  // namespace
}  // namespace noughts::ai::master

namespace noughts::ai::master::testing {
void PrintTo(const TacticPosition& t, std::ostream* os) {
    *os << t.name;
}
}  // namespace noughts::ai::master::testing

namespace noughts::ai::master {
namespace {

class TacticSuiteTest : public ::testing::TestWithParam<TacticPosition> {};

TEST_P(TacticSuiteTest, PlaysAnAnswerWithinTheNodeBudget) {
    const TacticPosition& t = GetParam();
    MasterBoard board = TacticBoard(t);
    const int side = board.ToMove();
    MasterPlayer player(board.Rules());
    MasterLimits limits;
    limits.budget = std::chrono::seconds(60);  // stopped by nodes, never by the clock
    limits.maxNodes = testing::kTacticTestNodes;
    const int cell = player.Think(board, limits).cell;
    ASSERT_GE(cell, 0);
    const std::pair<int, int> played{cell % t.size, cell / t.size};
    EXPECT_NE(std::find(t.answers.begin(), t.answers.end(), played), t.answers.end())
        << "played " << played.first << "," << played.second;
    if (t.kind != TacticKind::OnlyTheseHold) {
        return;
    }
    // A move that holds leaves the opponent no win the threat search finds cheaply.
    board.SetToMove(side);
    board.Play(cell, side);
    MasterThreats threats(board.Rules());
    threats.SetNodeLimit(20000);
    EXPECT_FALSE(threats.Vct(board, 8)) << "the opponent wins by threats";
}

INSTANTIATE_TEST_SUITE_P(Suite, TacticSuiteTest, ::testing::ValuesIn(TestedPositions()),
                         noughts::testing::ByName{});

}  // namespace
}  // namespace noughts::ai::master
