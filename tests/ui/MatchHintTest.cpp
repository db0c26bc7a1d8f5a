// The hint on the match screen: positions reached by presses, one for each reason; the hint
// marks a cell and plays nothing, and the result counts the hints of the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "CaseNames.h"
#include "MatchFixture.h"
#include "engine/core/Key.h"
#include "match/DataBoard.h"

namespace noughts {
namespace {

struct HintCase {
    std::string name;
    std::string level;         // two players: X opens the first match
    std::vector<int> presses;  // the moves, alternating from X
    std::string reason;
    std::vector<int> cells;  // any of them is right; empty for any empty cell
};

// The hint is searched off the frame, the line under the status saying so meanwhile: frames run
// on until it shows (within a generous real time, as the sanitizers' build searches slowly).
bool AwaitHint(app::Harness& h) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto shown = [&h] {
        return h.IsActive("UIGame/mHintTxt") && h.Text("UIGame/mHintTxt") != "thinking…";
    };
    while (!shown() && std::chrono::steady_clock::now() < until) {
        h.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return shown();
}

using HintFlowTest = MatchFixture;

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name << " on " << c.level;
}

class MatchHintTest : public MatchFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(MatchHintTest, TheHintMarksTheCellAndSaysWhy) {
    const HintCase& c = GetParam();
    Start(c.level);
    h->Advance(kOpened);
    for (int cell : c.presses) {
        ClickCell(cell);
    }
    const std::vector<int32_t> before = Referee().GetChessBoard();
    ASSERT_TRUE(h->Click("UIGame/Hint")) << h->LastError();
    ASSERT_TRUE(AwaitHint(*h));
    EXPECT_EQ(h->Text("UIGame/mHintTxt"), c.reason);
    EXPECT_EQ(Referee().GetChessBoard(), before) << "a hint plays nothing";
    int hinted = -1;
    for (size_t cell = 0; cell < before.size(); ++cell) {
        if (h->IsActive("UIGame/Cell" + std::to_string(cell) + "/Hint")) {
            EXPECT_EQ(hinted, -1) << "one cell is marked";
            hinted = static_cast<int>(cell);
        }
    }
    ASSERT_GE(hinted, 0);
    EXPECT_EQ(before[static_cast<size_t>(hinted)], 0) << "an empty cell";
    if (!c.cells.empty()) {
        EXPECT_NE(std::find(c.cells.begin(), c.cells.end(), hinted), c.cells.end())
            << "hinted " << hinted;
    }
    EXPECT_TRUE(h->LogContains("Hint cell = " + std::to_string(hinted) + ", " + c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, MatchHintTest,
    ::testing::Values(
        HintCase{"wins now", "3,3,1,1", {0, 3, 1, 4}, "wins now", {2}},
        HintCase{"blocks the run", "3,3,1,1", {0, 4, 8, 5}, "blocks 3 in a row", {3}},
        HintCase{
            "makes two threats at once", "3,3,1,1", {0, 1, 4, 8}, "makes two threats at once", {}},
        // Two stones of a run of four side by side: a third would make an open three.
        HintCase{"blocks an open three", "7,4,1,1", {0, 16, 48, 17}, "blocks an open 3", {15, 18}},
        HintCase{"builds toward a line", "9,5,1,1", {}, "builds toward a line", {}},
        // 4x4, four in a row: every line holds both pieces, with half the board still empty.
        HintCase{"no line can be completed",
                 "4,4,1,1",
                 {1, 6, 12, 9, 7, 15, 10, 0},
                 "no line can be completed: a draw",
                 {}}),
    noughts::testing::ByName{});

// H asks as the button does; a move answers the hint; the result tells how many were used.
TEST_F(HintFlowTest, HintsAreCountedOnTheResultAndAMoveClearsTheMark) {
    Start("3,3,1,1");
    h->Advance(kOpened);
    h->PressKey(engine::KeyPress{engine::Key::H});
    ASSERT_TRUE(AwaitHint(*h));
    EXPECT_EQ(h->Text("UIGame/mHintTxt"), "builds toward a line");
    ClickCell(0);
    EXPECT_FALSE(h->IsActive("UIGame/mHintTxt"));
    for (int cell = 0; cell < 9; ++cell) {
        EXPECT_FALSE(h->IsActive("UIGame/Cell" + std::to_string(cell) + "/Hint"));
    }
    ASSERT_TRUE(h->Click("UIGame/Hint")) << h->LastError();
    for (int cell : {3, 1, 4, 2}) {
        ClickCell(cell);
    }
    h->Advance(0.7);
    ASSERT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_EQ(h->Text("UITipGameScore/uiHintsUsed"), "2 hints used");

    ASSERT_TRUE(h->Click("UITipGameScore/TryAgain")) << h->LastError();
    h->Advance(0.5);
    ASSERT_TRUE(h->Click("UIGame/Hint")) << h->LastError();
    for (int cell : {0, 3, 1, 4, 2}) {
        ClickCell(cell);
    }
    h->Advance(0.7);
    EXPECT_EQ(h->Text("UITipGameScore/uiHintsUsed"), "1 hint used") << "counted per match";
}

// No hint for the computer's side, nor once the match is over.
TEST_F(HintFlowTest, NoHintOnTheComputersTurnNorAfterTheEnd) {
    Start("3,3,1,2");
    h->Advance(kOpened + 0.1);  // the computer opens and thinks
    EXPECT_FALSE(h->Click("UIGame/Hint"));
    h->Advance(0.6);
    EXPECT_TRUE(h->Click("UIGame/Hint")) << h->LastError();

    Start("3,3,1,1");
    h->Advance(kOpened);
    for (int cell : {0, 3, 1, 4, 2}) {
        ClickCell(cell);
    }
    EXPECT_FALSE(h->Click("UIGame/Hint"));
    h->Advance(0.7);
    EXPECT_FALSE(h->IsActive("UITipGameScore/uiHintsUsed"));
}

}  // namespace
}  // namespace noughts
