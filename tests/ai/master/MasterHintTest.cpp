// The hint on small fixed positions, one for each reason, and on input that is no position.
#include "ai/master/MasterHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ai/Side.h"

namespace noughts::ai {
namespace {

Side SideOfLetter(char c) {
    return c == 'O' ? Side::O : c == 'X' ? Side::X : Side::None;
}

// Rows of 'X', 'O' and '_'; the cells as the referee stores them.
std::vector<int> CellsOf(const std::vector<std::string>& rows) {
    std::vector<int> cells;
    for (const std::string& row : rows) {
        for (char c : row) {
            cells.push_back(PieceOf(SideOfLetter(c)));
        }
    }
    return cells;
}

struct HintCase {
    std::string name;
    std::vector<std::string> rows;
    int link;
    char toMove;
    HintReason reason;
    std::string text;
    std::vector<int> cells;  // any of them is right; empty for any empty cell
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class HintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTest, GivesTheCellAndItsReason) {
    const HintCase& c = GetParam();
    HintPosition position;
    position.size = static_cast<int>(c.rows.size());
    position.link = c.link;
    position.cells = CellsOf(c.rows);
    position.toMove = PieceOf(SideOfLetter(c.toMove));
    // Stopped by nodes, as the match screen asks: the same answer on every machine.
    const Hint hint = HintFor(position, std::chrono::seconds(60), kHintNodes);
    ASSERT_GE(hint.cell, 0);
    EXPECT_EQ(SideOf(position.cells[hint.cell]), Side::None) << "an empty cell";
    if (!c.cells.empty()) {
        EXPECT_NE(std::find(c.cells.begin(), c.cells.end(), hint.cell), c.cells.end())
            << "hinted " << hint.cell;
    }
    EXPECT_EQ(hint.reason, c.reason);
    EXPECT_EQ(HintText(hint.reason, c.link), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, HintTest,
    ::testing::Values(
        HintCase{"wins now", {"XX_", "OO_", "___"}, 3, 'X', HintReason::WinsNow, "wins now", {2}},
        HintCase{"blocks the run",
                 {"X__", "_OO", "__X"},
                 3,
                 'X',
                 HintReason::BlocksRun,
                 "blocks 3 in a row",
                 {3}},
        HintCase{"makes two threats at once",
                 {"_X_", "___", "X_O"},
                 3,
                 'X',
                 HintReason::TwoThreats,
                 "makes two threats at once",
                 {0, 4}},
        HintCase{"blocks an open four",
                 {"_________", "_________", "_________", "____X____", "___OOO___", "____X____",
                  "_________", "_________", "_________"},
                 5,
                 'X',
                 HintReason::BlocksOpen,
                 "blocks an open 4",
                 {38, 42}},
        // Two stones of a run of four: a third beside them would be an open three.
        HintCase{"blocks an open three of a run of four",
                 {"_______", "_______", "__OO___", "_______", "_______", "_______", "X______"},
                 4,
                 'X',
                 HintReason::BlocksOpen,
                 "blocks an open 3",
                 {15, 18}},
        // From games lost to strong engines: a quiet move there lets a forced sequence of
        // threes and fours through (1,3 on 7x7, 2,6 on 9x9, 7,3 on 8x8); the cells listed hold.
        // On 7x7 a smaller search settles on 2,1, which a deep one refutes.
        HintCase{"marks the move that holds on 7x7",
                 {"_______", "___X___", "__XO___", "___OO__", "___O___", "___X___", "_______"},
                 5,
                 'X',
                 HintReason::BuildsLine,
                 "builds toward a line",
                 {4 * 7 + 5}},
        HintCase{"marks a move that holds on 9x9",
                 {"_________", "_________", "___O_____", "OXXXXO___", "__OXX____", "__OXOO___",
                  "___X_____", "___O_____", "_________"},
                 5,
                 'X',
                 HintReason::BuildsLine,
                 "builds toward a line",
                 {4 * 9 + 6, 2 * 9 + 5}},
        HintCase{"marks a move that holds on 8x8",
                 {"_XX_____", "XOOOOX__", "__OXXO__", "XOOOOXX_", "_OOXXXXO", "__XO____",
                  "____X___", "________"},
                 5,
                 'O',
                 HintReason::BuildsLine,
                 "builds toward a line",
                 {5 * 8 + 6, 6 * 8 + 3}},
        HintCase{"builds toward a line",
                 {"___", "___", "___"},
                 3,
                 'O',
                 HintReason::BuildsLine,
                 "builds toward a line",
                 {}},
        HintCase{"no line can be completed",
                 {"XOX", "XOO", "OX_"},
                 3,
                 'X',
                 HintReason::NoLineLeft,
                 "no line can be completed: a draw",
                 {8}}),
    noughts::testing::ByName{});

TEST(HintInputTest, WhatIsNoPositionGetsNoCell) {
    HintPosition wrongCount;
    wrongCount.cells = {0, 0, 0};
    HintPosition wrongCode;
    wrongCode.cells = std::vector<int>(9, 0);
    wrongCode.cells[4] = 7;
    HintPosition full;
    full.cells = CellsOf({"XOX", "XOO", "OXX"});
    HintPosition longRun;
    longRun.size = 4;
    longRun.link = 5;
    longRun.cells = std::vector<int>(16, 0);
    for (const HintPosition& p : {wrongCount, wrongCode, full, longRun}) {
        const Hint hint = HintFor(p);
        EXPECT_EQ(hint.cell, -1);
        EXPECT_EQ(hint.reason, HintReason::NoLineLeft);
    }
}

}  // namespace
}  // namespace noughts::ai
