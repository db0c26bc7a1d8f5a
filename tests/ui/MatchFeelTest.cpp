// What a player sees and does on the match screen beyond the moves themselves: taking moves
// back, the early draw explained, the latest move's mark, the placement, the screen's opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"

namespace noughts {
namespace {

using MatchFeelTest = MatchFixture;

std::string CellPath(int cell, const char* part = nullptr) {
    std::string path = "UIGame/Cell" + std::to_string(cell);
    return part != nullptr ? path + "/" + part : path;
}

// The referee after `moves` played from the empty board of `side`/`link`, alternating from
// `first`: what an undo must leave behind.
struct Replayed {
    std::vector<int32_t> cells, moves;
    int32_t stepNum, lastCell;
};
Replayed Replay(int32_t side, int32_t link, int32_t first, const std::vector<int32_t>& moves) {
    DataBoard board;
    board.StartGame(DataLevel(side, link));
    int32_t piece = first;
    for (int32_t cell : moves) {
        board.PlayStep(piece, cell);
        piece = 3 - piece;
    }
    return {board.GetChessBoard(), board.Moves(), board.stepNum, board.lastCell};
}

void ExpectRefereeIs(const Replayed& r) {
    const DataBoard* board = &Referee();
    EXPECT_EQ(board->GetChessBoard(), r.cells);
    EXPECT_EQ(board->Moves(), r.moves);
    EXPECT_EQ(board->stepNum, r.stepNum);
    EXPECT_EQ(board->lastCell, r.lastCell);
    EXPECT_FALSE(board->isEnd);
}

// Two players on 5x5, X first: each undo takes back one move, the side that made it is to move
// again, and the referee equals a replay of the moves that remain.
TEST_F(MatchFeelTest, UndoInATwoPlayerMatchTakesBackOneMoveAtATime) {
    Start("5,4,1,1");
    h->Advance(kOpened);
    const std::vector<int32_t> moves = {12, 6, 7, 18, 13};
    for (int cell : moves) {
        ClickCell(cell);
    }
    for (size_t left = moves.size(); left-- > 2;) {
        // The button and Ctrl+Z in turn.
        if (left % 2 == 0) {
            ASSERT_TRUE(h->Click("UIGame/Undo")) << h->LastError();
        } else {
            h->PressKey(engine::KeyPress{engine::Key::Z, false, true});
        }
        h->Frames(1);
        EXPECT_FALSE(Has(moves[left], "Opieces") || Has(moves[left], "Xpieces"));
        ExpectRefereeIs(Replay(5, 4, 2, {moves.begin(), moves.begin() + left}));
        EXPECT_TRUE(h->IsActive(CellPath(moves[left - 1], "LastMove")));
        EXPECT_EQ(h->Text("UIGame/mTurnTxt"), left % 2 == 0 ? "X to move" : "O to move");
    }
    // Play on from the position taken back to: the taken cell is free again.
    ClickCell(moves[2]);
    EXPECT_TRUE(Has(moves[2], "Xpieces"));
    EXPECT_TRUE(h->LogContains("Undo: took back cell 13"));
}

// Against the computer the player's move goes back together with the computer's reply, or with
// the reply still to come, which then never lands.
TEST_F(MatchFeelTest, UndoAgainstTheComputerTakesBackThePlayersMoveAndTheReply) {
    Start("4,3,1,2");
    h->Advance(kOpened + 0.6);  // the computer opens
    ASSERT_EQ(Pieces("Xpieces"), 1);
    EXPECT_FALSE(h->Click("UIGame/Undo")) << "nothing of the player's to take back yet";
    const std::vector<int32_t> opening = Referee().Moves();

    ASSERT_TRUE(h->PlayAny()) << h->LastError();
    h->Advance(0.7);
    ASSERT_EQ(Pieces("Xpieces"), 2);
    ASSERT_TRUE(h->Click("UIGame/Undo")) << h->LastError();
    h->Frames(1);
    EXPECT_EQ(Pieces("Xpieces") + Pieces("Opieces"), 1);
    ExpectRefereeIs(Replay(4, 3, 2, opening));
    EXPECT_EQ(h->Text("UIGame/mTurnTxt"), "Your turn");

    ASSERT_TRUE(h->PlayAny()) << h->LastError();
    h->Advance(0.2);  // the reply is pending
    ASSERT_TRUE(h->Click("UIGame/Undo")) << h->LastError();
    h->Advance(1.0);
    EXPECT_EQ(Pieces("Xpieces") + Pieces("Opieces"), 1) << "no reply lands after the undo";
    ExpectRefereeIs(Replay(4, 3, 2, opening));

    // The computer plays on from the position taken back to.
    ASSERT_TRUE(h->PlayAny()) << h->LastError();
    h->Advance(0.7);
    EXPECT_EQ(Pieces("Xpieces"), 2);
    EXPECT_EQ(Pieces("Opieces"), 1);
}

TEST_F(MatchFeelTest, NoUndoInACampaignMatchNorOnceTheMatchIsOver) {
    Start(std::nullopt);
    h->Advance(kOpened + 0.3);
    ASSERT_TRUE(h->Click("UIMenu/Levels")) << h->LastError();
    h->Advance(kOpened + 0.3);
    ASSERT_TRUE(h->Click("UILevel/UILevelBar1")) << h->LastError();
    h->Advance(kOpened + 0.3);
    ASSERT_TRUE(h->IsActive("UIGame"));
    EXPECT_FALSE(h->IsActive("UIGame/Undo"));

    Start("3,3,1,1");
    h->Advance(kOpened);
    for (int cell : {0, 3, 1, 4, 2}) {
        ClickCell(cell);
    }
    ASSERT_TRUE(Referee().isEnd);
    EXPECT_FALSE(h->Click("UIGame/Undo"));
    EXPECT_EQ(Pieces("Xpieces") + Pieces("Opieces"), 5) << "the winning move stays";
}

// X O X / O O X / . X O: the last empty cell can serve no run, so the eighth move ends the
// match; the status line keeps its text and says why, and the dead cell is dimmed. A full
// board has nothing to explain.
TEST_F(MatchFeelTest, AnEarlyDrawSaysWhyAndDimsTheCellsLeft) {
    Start("3,3,1,1");
    h->Advance(kOpened);
    for (int cell : {0, 1, 2, 4, 7, 3, 5, 8}) {
        ClickCell(cell);
    }
    h->Frames(1);
    EXPECT_EQ(h->Text("UIGame/mTurnTxt"), "It's a draw");
    EXPECT_EQ(h->Text("UIGame/mEndWhyTxt"), "Nobody can make 3 in a row any more");
    EXPECT_TRUE(h->IsActive(CellPath(6, "Dim")));
    EXPECT_FALSE(h->IsActive(CellPath(0, "Dim")));
    EXPECT_TRUE(h->LogContains("GameEnd early draw: nobody can make 3 in a row"));
    h->Advance(0.6);
    EXPECT_EQ(h->Text("UITipGameScore/uiEndWhy"), "Nobody can make 3 in a row any more");

    ASSERT_TRUE(h->Click("UITipGameScore/TryAgain")) << h->LastError();
    h->Advance(0.5);
    EXPECT_FALSE(h->IsActive("UIGame/mEndWhyTxt"));
    EXPECT_FALSE(h->IsActive(CellPath(6, "Dim")));
    // O opens this one and fills the board: the last cell would have given X the top row, so
    // the match goes on to the ninth move, which makes no run.
    for (int cell : {4, 0, 8, 1, 3, 5, 7, 6, 2}) {
        ClickCell(cell);
    }
    h->Frames(1);
    ASSERT_TRUE(Referee().isEnd);
    EXPECT_EQ(h->Text("UIGame/mTurnTxt"), "It's a draw");
    EXPECT_FALSE(h->IsActive("UIGame/mEndWhyTxt"));
    h->Advance(0.6);
    EXPECT_FALSE(h->IsActive("UITipGameScore/uiEndWhy"));
}

TEST_F(MatchFeelTest, TheLatestMoveIsMarkedAndItsPieceGrowsIntoPlace) {
    Start("4,3,1,1");
    h->Advance(kOpened);
    ClickCell(5);
    auto scale = [&](int cell) {
        return h->Find(CellPath(cell, "Xpieces"))->rectTransform().localScale.x;
    };
    h->Frames(1);
    EXPECT_LT(scale(5), 1.0f) << "growing";
    EXPECT_TRUE(h->IsActive(CellPath(5, "LastMove")));
    ClickCell(6);
    EXPECT_FALSE(h->IsActive(CellPath(5, "LastMove")));
    EXPECT_TRUE(h->IsActive(CellPath(6, "LastMove")));
    h->Advance(0.15);
    EXPECT_FLOAT_EQ(scale(5), 1.0f);
}

// The pointer over an empty cell lights it on the player's turn only.
TEST_F(MatchFeelTest, TheEmptyCellUnderThePointerLightsOnThePlayersTurn) {
    Start("3,3,1,2");
    h->Advance(kOpened);
    const int taken = [&] {
        h->Advance(0.6);  // the computer opens
        return Referee().Moves().front();
    }();
    const int empty = taken == 4 ? 0 : 4;
    ASSERT_TRUE(h->Hover(CellPath(empty))) << h->LastError();
    h->Frames(1);
    EXPECT_TRUE(h->IsActive(CellPath(empty, "Hover")));
    ASSERT_TRUE(h->Hover(CellPath(taken))) << h->LastError();
    h->Frames(1);
    EXPECT_FALSE(h->IsActive(CellPath(empty, "Hover")));
    EXPECT_FALSE(h->IsActive(CellPath(taken, "Hover"))) << "a taken cell does not light";

    ASSERT_TRUE(h->Hover(CellPath(empty))) << h->LastError();
    ClickCell(empty);
    h->Frames(1);
    EXPECT_FALSE(h->IsActive(CellPath(empty, "Hover"))) << "played";
    const int other = empty == 0 ? 8 : 0;
    ASSERT_TRUE(h->Hover(CellPath(other))) << h->LastError();
    h->Frames(1);
    EXPECT_FALSE(h->IsActive(CellPath(other, "Hover"))) << "the computer is to move";
}

TEST_F(MatchFeelTest, TheTurnMarkerLeavesOnceTheMatchIsOver) {
    Start("3,3,1,1");
    h->Advance(kOpened);
    EXPECT_TRUE(h->IsActive("UIGame/ScoreCard/mCurrentTip"));
    for (int cell : {0, 3, 1, 4, 2}) {
        ClickCell(cell);
    }
    h->Frames(1);
    EXPECT_FALSE(h->IsActive("UIGame/ScoreCard/mCurrentTip"));
    h->Advance(0.6);
    ASSERT_TRUE(h->Click("UITipGameScore/TryAgain")) << h->LastError();
    h->Advance(0.5);
    EXPECT_TRUE(h->IsActive("UIGame/ScoreCard/mCurrentTip"));
}

// From the first frame of its opening fade the match screen shows the board it will hold:
// every cell of the level, one run badge, no turn text before the match starts.
TEST_F(MatchFeelTest, TheOpeningFadeShowsTheNewBoard) {
    Start(std::nullopt);
    h->Advance(kOpened + 0.3);
    ASSERT_TRUE(h->Click("UIMenu/TowPlayers")) << h->LastError();
    h->Advance(kOpened + 0.3);
    ASSERT_TRUE(h->Click("UITipTowPlayer/Play")) << h->LastError();
    for (int frame = 0; frame < 40 && !h->IsActive("UIGame"); ++frame) {
        h->Frames(1);
    }
    ASSERT_TRUE(h->IsActive("UIGame"));
    EXPECT_TRUE(h->IsActive("UIGame/Cell35")) << "6x6 is the two-player default";
    EXPECT_FALSE(h->IsActive("UIGame/Cell36"));
    int badges = 0;
    for (const char* goal : {"uiGoal3", "uiGoal4", "uiGoal5"}) {
        badges += h->IsActive(std::string("UIGame/Goal/") + goal) ? 1 : 0;
    }
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(h->IsActive("UIGame/Goal/uiGoal4"));
    EXPECT_EQ(h->Text("UIGame/mTurnTxt"), "");
    h->Advance(kOpened);
    EXPECT_EQ(h->Text("UIGame/mTurnTxt"), "X to move");
}

}  // namespace
}  // namespace noughts
