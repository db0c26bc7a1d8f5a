/*
 * Feeds winning sides straight into DataGameResult, with no match played, and checks what each
 * result changes: the tallies of the two sides and, on a campaign level, its win count and the
 * lock of the level after it. SetGameResult receives only the side, so the level to credit comes
 * from the controller, and each test calls SetPresentLevel before the first result. Level records
 * are checked both in the objects DataLevels hands out and in the list loaded back from
 * GameSaveData.
 */
#include "match/DataGameResult.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/DataLevels.h"
#include "data/GameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "match/Define.h"
#include "ui/GameContrl.h"
#include "ui/UiFixture.h"

namespace noughts {
namespace {

class MatchResultTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        controller = engine::GameObject::Create("GameContrl")->AddComponent<GameContrl>();
    }

    // The stored form of a level, as the next start of the game would read it.
    DataLevel Stored(int id) {
        // Reads the saved list instead of asking DataLevels, so a change made only in memory shows
        // up as a difference. Ids start at 1: level 12 is at index 11.
        auto list = GameSaveData::Instance()->Load<std::vector<DataLevel>>(DataLevels::keyData);
        EXPECT_TRUE(list.has_value());
        return (*list)[static_cast<size_t>(id - 1)];
    }

    GameContrl* controller = nullptr;
};

TEST_F(MatchResultTest, EachResultCountsForItsSide) {
    controller->SetPresentLevel(std::make_shared<DataLevel>(3, 3));
    DataGameResult result;
    struct Step {
        int side;
        int gameResult, oWins, xWins;
    };
    // One result object takes all four steps, so the tallies add up: 1:0, 1:1, still 1:1 after the
    // draw, then 1:2. The outcome is told from O's side, which makes a win for X a `lose`.
    for (Step s :
         {Step{1, Define::GameResult::win, 1, 0}, Step{2, Define::GameResult::lose, 1, 1},
          Step{0, Define::GameResult::draw, 1, 1}, Step{2, Define::GameResult::lose, 1, 2}}) {
        result.SetGameResult(s.side);
        EXPECT_EQ(result.winSide, s.side);
        EXPECT_EQ(result.gameResult, s.gameResult);
        EXPECT_EQ(result.playerOWins, s.oWins);
        EXPECT_EQ(result.playerXWins, s.xWins);
    }
}

// Level 1 needs three wins: the first two only count, the third unlocks level 2, a fourth
// unlocks it again. Every count reaches the store at once.
TEST_F(MatchResultTest, CampaignWinsCountAndUnlockTheNextLevelAtTheThreshold) {
    DataLevels* levels = DataLevels::Instance();
    std::shared_ptr<DataLevel> level1 = levels->GetLevel(1);
    controller->SetPresentLevel(level1);
    DataGameResult result;
    engine::LogCapture log;

    for (int win = 1; win <= 4; ++win) {
        result.SetGameResult(Define::Pieces::O);
        EXPECT_EQ(level1->WinTimes, win);
        EXPECT_EQ(Stored(1).WinTimes, win) << "win " << win << " is stored";
        EXPECT_EQ(levels->GetLevel(2)->Lock, win < 3) << "after win " << win;
        EXPECT_EQ(Stored(2).Lock, win < 3) << "after win " << win;
    }
    // The lock is already open after win 3, so only the log can show that win 4 unlocks again.
    EXPECT_EQ(log.Count("Unlock next level nextLevel id = 2"), 2u);
}

TEST_F(MatchResultTest, ALossOrADrawOnACampaignLevelCountsNothing) {
    std::shared_ptr<DataLevel> level1 = DataLevels::Instance()->GetLevel(1);
    controller->SetPresentLevel(level1);
    DataGameResult result;
    result.SetGameResult(Define::Pieces::X);
    result.SetGameResult(Define::Pieces::empty);
    EXPECT_EQ(level1->WinTimes, 0);
}

TEST_F(MatchResultTest, WinningTheLastLevelUnlocksTheFirstAgain) {
    DataLevels* levels = DataLevels::Instance();
    std::shared_ptr<DataLevel> level12 = levels->GetLevel(12);
    // Two wins set by hand leave the level one short, so the single win below reaches the
    // threshold of three.
    level12->WinTimes = 2;
    controller->SetPresentLevel(level12);
    engine::LogCapture log;
    DataGameResult().SetGameResult(Define::Pieces::O);
    EXPECT_TRUE(log.Contains("Unlock next level nextLevel id = 1"));
    EXPECT_FALSE(levels->GetLevel(1)->Lock);
    EXPECT_EQ(Stored(12).WinTimes, 3);
}

TEST_F(MatchResultTest, AnAdHocOrTwoPlayerWinChangesNoLevelRecord) {
    DataLevels* levels = DataLevels::Instance();
    // Has the id of a campaign level but the two-player mode, while the ad hoc level below is
    // given no id: each covers a different reason for not counting.
    DataLevel campaignTwoPlayer(1, 3, 3, 1, Define::GameMode::PtoP);
    auto adHoc = std::make_shared<DataLevel>(3, 3, 1);
    auto twoPlayers = std::make_shared<DataLevel>(campaignTwoPlayer);
    for (const auto& level : {adHoc, twoPlayers}) {
        controller->SetPresentLevel(level);
        DataGameResult result;
        result.SetGameResult(Define::Pieces::O);
        EXPECT_EQ(result.playerOWins, 1);
        EXPECT_EQ(level->WinTimes, 0);
    }
    // The two-player level is a separate object with id 1, so a win credited by id would show only
    // here.
    EXPECT_EQ(levels->GetLevel(1)->WinTimes, 0);
    EXPECT_TRUE(levels->GetLevel(2)->Lock);
}

}  // namespace
}  // namespace noughts
