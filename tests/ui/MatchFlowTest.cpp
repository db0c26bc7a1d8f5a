// Whole matches on the headless application, played the way a player would.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MatchFixture.h"
#include "data/DataLevels.h"
#include "data/DataSetting.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AudioSource.h"
#include "ui/GameContrl.h"
#include "ui/UIGame.h"
#include "ui/UIMenu.h"
#include "ui/UITipOptions.h"

namespace noughts {
namespace {

using MatchFlowTest = MatchFixture;

TEST_F(MatchFlowTest, StartUpLeavesOnlyTheMenuActive) {
    Start(std::nullopt);
    h->Frames(1);
    EXPECT_TRUE(h->IsActive("UIMenu"));
    for (const char* screen : {"UILevel", "UITipOnePlayer", "UITipTowPlayer", "UIGame",
                               "UITipGameScore", "UITipOptions", "UITipRate"}) {
        EXPECT_FALSE(h->IsActive(screen)) << screen;
    }
}

TEST_F(MatchFlowTest, StoredMusicOffDisablesTheMusicBeforeTheMenuShows) {
    Start(std::nullopt);
    DataSetting::Instance()->SetGameMusic(false);
    // A copy of the files as they are while the first run still goes on: the switch is on disk
    // at once, not only when the run ends.
    testing::TempDir copy("again");
    std::filesystem::copy(h->DataDir(), copy.path(), std::filesystem::copy_options::recursive);
    Start(std::nullopt, copy.path());
    h->Frames(1);
    auto* music = h->Find("mAudioMusic")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(music->enabled());
    EXPECT_EQ(music->timesPlayed(), 0);
    EXPECT_TRUE(h->Find("mAudioSound")->GetComponent<engine::AudioSource>()->enabled());
    h.reset();  // before its data directory goes
}

// The first match of an installation is opened by X, the computer. Its move comes 0.5 s after
// its turn begins; a click in between is ignored.
TEST_F(MatchFlowTest, TheComputerOpensTheFirstMatchAndClicksDuringItsDelayAreIgnored) {
    Start("3,3,1,2");
    h->Advance(kOpened);
    EXPECT_TRUE(
        h->LogContains("StartGame DataStats.Instance.playTimes = 1, state = playerX_turn, "
                       "mPresentLevel.GameMode = 2"));
    EXPECT_TRUE(h->LogContains("CreatePlayers GameMode = 2"));
    h->Advance(0.2);
    ASSERT_EQ(Pieces("Xpieces"), 0) << "the computer waits half a second";

    ClickCell(4);
    EXPECT_FALSE(Has(4, "Opieces"));
    EXPECT_FALSE(h->LogContains("Player 1 turn"));

    h->Advance(0.4);
    EXPECT_TRUE(h->LogContains("DelayChangeState s = playerX_AI_turn"));
    EXPECT_TRUE(h->LogContains("AI 2 turn, play on cell "));
    EXPECT_TRUE(h->LogContains("ChangeState from playerX_AI_turn, to playerO_turn"));
    EXPECT_EQ(Pieces("Xpieces"), 1);
    EXPECT_EQ(Pieces("Opieces"), 0);

    ASSERT_TRUE(h->PlayAny()) << h->LastError();
    EXPECT_EQ(Pieces("Opieces"), 1);
    EXPECT_TRUE(h->LogContains("Player 1 turn, play on cell "));
    EXPECT_TRUE(h->LogContains("ChangeState from playerO_turn, to playerX_turn"));
}

// Two players: X opens (the first match), wins the top row; the line is drawn in the next frame
// and the result shows half a second later. The repeat keeps the score and O opens.
TEST_F(MatchFlowTest, AWinDrawsTheLineThenTheResultAndARepeatKeepsTheScore) {
    Start("3,3,1,1");
    h->Advance(kOpened);
    ASSERT_TRUE(h->LogContains("state = playerX_turn"));
    for (int cell : {0, 3, 1, 4, 2}) {
        ClickCell(cell);
    }
    EXPECT_TRUE(
        h->LogContains("OnRoundFinish DataBoard.Instance.isEnd True, current state = "
                       "playerX_turn"));
    h->Frames(1);
    EXPECT_TRUE(h->IsActive("UIGame/mLineArea/Line_red"));
    EXPECT_TRUE(h->IsActive("UIGame/mLineArea/Point_red"));
    EXPECT_EQ(Score(), "0 : 1");
    h->Advance(0.4);
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    h->Advance(0.15);
    EXPECT_TRUE(h->LogContains("DelayChangeState s = game_result"));
    EXPECT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(h->IsActive("UIGame")) << "the result dialog lies over the match";

    h->Advance(kOpened);
    ASSERT_TRUE(h->Click("UITipGameScore/TryAgain")) << h->LastError();
    h->Advance(0.5);
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(
        h->LogContains("StartGame DataStats.Instance.playTimes = 2, state = playerO_turn, "
                       "mPresentLevel.GameMode = 1"));
    EXPECT_FALSE(h->IsActive("UIGame/mLineArea/Line_red"));
    EXPECT_EQ(Pieces("Xpieces") + Pieces("Opieces"), 0);
    EXPECT_EQ(Score(), "0 : 1");

    for (int cell : {0, 3, 1, 4, 2}) {
        ClickCell(cell);
    }
    h->Frames(1);
    EXPECT_TRUE(h->IsActive("UIGame/mLineArea/Line_blue"));
    EXPECT_EQ(Score(), "1 : 1");
}

// The marker sits behind the side to move, also when moves come quicker than it travels.
TEST_F(MatchFlowTest, TheTurnMarkerFollowsTheSideToMove) {
    Start("4,3,1,1");
    auto markerX = [&] {
        return h->Find("UIGame/mCurrentTip")->rectTransform().anchoredPosition.x;
    };
    h->Advance(kOpened + 0.3);
    EXPECT_GT(markerX(), 100) << "X opens the first match";
    ClickCell(0);
    h->Advance(0.3);
    EXPECT_LT(markerX(), -100) << "O to move";
    ClickCell(1);
    h->Frames(3);  // on its way to X's side
    ClickCell(2);
    h->Advance(0.3);
    EXPECT_LT(markerX(), -100) << "O to move again before the marker reached X";
}

// X O X / X O O / O X and one empty cell: neither side can complete a run, so the eighth move
// ends the match. Clicks after the end are ignored.
TEST_F(MatchFlowTest, ADrawShowsTheResultWithTheScoreUnchangedAndNoLine) {
    Start("3,3,1,1");
    h->Advance(kOpened);
    for (int cell : {0, 1, 2, 4, 3, 5, 7, 6}) {
        ClickCell(cell);
    }
    EXPECT_TRUE(
        h->LogContains("OnRoundFinish DataBoard.Instance.isEnd True, current state = "
                       "playerO_turn"));
    ClickCell(8);
    EXPECT_FALSE(Has(8, "Xpieces")) << "the match is over";
    h->Advance(0.4);
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    EXPECT_EQ(h->Text("UIGame/mTurnTxt"), "It's a draw");
    h->Advance(0.15);
    EXPECT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_EQ(Score(), "0 : 0");
    EXPECT_EQ(h->Find("UIGame/mLineArea")->childCount(), 0);
}

TEST_F(MatchFlowTest, BackClosesTheMatchAndReopensTheMenu) {
    Start("5,4,2,2");
    h->Advance(kOpened + 0.7);
    ASSERT_EQ(Pieces("Xpieces"), 1);
    h->Back();
    h->Advance(kOpened);
    EXPECT_FALSE(h->IsActive("UIGame"));
    EXPECT_TRUE(h->IsActive("UIMenu"));
    h->Frames(1);
    EXPECT_EQ(h->Find("UIGame/Cell0"), nullptr) << "closing removes the cell views";
}

TEST_F(MatchFlowTest, TheHeaderButtonsOpenTheOptionsAndCloseTheMatch) {
    Start("3,3,1,1");
    h->Advance(kOpened);
    ASSERT_TRUE(h->Click("UIGame/Options")) << h->LastError();
    h->Advance(kOpened);
    EXPECT_TRUE(h->IsActive("UITipOptions"));
    EXPECT_TRUE(h->IsActive("UIGame")) << "the options open over the match";
    ASSERT_TRUE(h->Click("UITipOptions/ToggleSound")) << h->LastError();
    h->Advance(kOpened);
    ASSERT_FALSE(DataSetting::Instance()->GetGameSound());
    GameContrl::gGameCtrl->uiTipOptions->Close(false, false, nullptr);

    ClickCell(4);
    ASSERT_TRUE(Has(4, "Xpieces"));
    EXPECT_EQ(h->Find("UIGame/Cell4/Xpieces")->GetComponent<engine::AudioSource>()->timesPlayed(),
              0)
        << "sound switched off in the options";
    ASSERT_TRUE(h->Click("UIGame/OnClose")) << h->LastError();
    h->Advance(kOpened);
    EXPECT_FALSE(h->IsActive("UIGame"));
    EXPECT_TRUE(h->IsActive("UIMenu"));
}

// A match closed while the computer's move was pending does not carry that move into the next
// match shown.
TEST_F(MatchFlowTest, AMatchClosedDuringTheComputersDelayLeavesNothingBehind) {
    Start("3,3,1,2");
    h->Advance(kOpened + 0.1);  // the computer's move is pending
    h->Back();
    h->Advance(kOpened);
    ASSERT_TRUE(h->IsActive("UIMenu"));

    GameContrl::gGameCtrl->StartFightGame(DataLevel(3, 3));
    h->Advance(kOpened);
    EXPECT_TRUE(h->LogContains("state = playerO_turn, mPresentLevel.GameMode = 1"));
    h->Advance(1.0);
    EXPECT_EQ(Pieces("Xpieces"), 0) << "the old computer's move must not reach the new match";
}

TEST_F(MatchFlowTest, AMatchAgainstTheComputerPlaysToItsResult) {
    for (const char* level : {"3,3,1,2", "5,4,3,2"}) {
        Start(level);
        h->Advance(kOpened);
        for (int turn = 0; turn < 40 && !h->IsActive("UITipGameScore"); ++turn) {
            h->Advance(0.6);
            h->PlayAny();
        }
        EXPECT_TRUE(h->IsActive("UITipGameScore")) << level;
        EXPECT_TRUE(h->LogContains("gameResult.winSide = ")) << level;
    }
}

TEST_F(MatchFlowTest, TheNextLevelAfterTheLastIsTheFirstWithAFreshScore) {
    Start(std::nullopt);
    h->Advance(kOpened);
    GameContrl* controller = GameContrl::gGameCtrl;
    controller->uiMenu->Close(false, false, nullptr);
    controller->StartGame(DataLevels::Instance()->GetLevel(12));
    h->Advance(kOpened);
    ASSERT_EQ(h->Text("UIGame/mTitleTxt"), "Level 12");

    controller->StartNextGame();
    EXPECT_TRUE(h->LogContains("StartNextGame presentLevel.ID = 12"));
    EXPECT_TRUE(h->LogContains("StartNextGame mPresentLevel.ID = 1"));
    EXPECT_EQ(controller->GetPresentLevel()->ID, 1);
    h->Frames(1);
    EXPECT_EQ(h->Text("UIGame/mTitleTxt"), "Level 1");
    EXPECT_EQ(Score(), "0 : 0");
    EXPECT_NE(h->Find("UIGame/Cell8"), nullptr);
    EXPECT_EQ(h->Find("UIGame/Cell9"), nullptr) << "level 1 is 3X3";
}

TEST_F(MatchFlowTest, ALevelOptionThatCannotBePlayedStartsAtTheMenu) {
    for (const char* level : {"2,3,1,2", "5,6,1,2", "3,3,5,2", "3,3,1,3"}) {
        Start(level);
        h->Advance(kOpened);
        EXPECT_TRUE(h->IsActive("UIMenu")) << level;
        EXPECT_FALSE(h->IsActive("UIGame")) << level;
        EXPECT_TRUE(h->LogContains(std::string("--level ") + level)) << level;
    }
}

TEST_F(MatchFlowTest, PauseAndResumeReachTheAdMediator) {
    Start(std::nullopt);
    h->Frames(1);
    h->Pause(2);
    EXPECT_TRUE(h->LogContains("AdSdk OnPause"));
    EXPECT_TRUE(h->LogContains("AdSdk OnResume"));
}

}  // namespace
}  // namespace noughts
