/*
 * Plays the campaign through its screens, from the level select to a match, its result and the
 * rating prompt, and checks what a win or a loss changes on the way. The tests drive views by
 * path, let game time pass, then compare texts, active flags and log lines with the records in
 * DataLevels and DataStats. Where a test needs a level close to its unlock, it writes the win
 * count into DataLevels first and opens the screen or starts the match afterwards. A level counts
 * as won often enough at three wins, and most of the seeded numbers follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ScreensFixture.h"
#include "data/DataLevels.h"
#include "data/DataStats.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "match/Define.h"
#include "ui/UILevel.h"
#include "ui/UITipRate.h"

namespace noughts::testing {
namespace {

// Builds the path of a part inside one level's bar: Bar(2, "mLockInfo") gives
// "UILevel/UILevelBar2/mLockInfo".
std::string Bar(int id, const char* part) {
    return "UILevel/UILevelBar" + std::to_string(id) + "/" + part;
}

// The loop compares the bars with the catalogue's records, so by itself it would pass if a record
// were wrong and its bar repeated the mistake. The literal texts checked after the loop pin down
// levels 1, 2 and 12 independently of the catalogue.
TEST_F(ScreensTest, FreshLevelSelectListsTheTwelveLevelsWithOnlyTheFirstOpen) {
    Press("UIMenu/Levels");
    const auto& levels = DataLevels::Instance()->GetLevelList();
    // Fatal, because the checks below address the last level by the literal id 12.
    ASSERT_EQ(levels.size(), 12u);
    for (const auto& level : levels) {
        const int id = level->ID;
        SCOPED_TRACE("level " + std::to_string(id));
        EXPECT_EQ(TextAt(Bar(id, "mTextRowNum")),
                  std::to_string(level->RowNum) + "X" + std::to_string(level->RowNum));
        EXPECT_EQ(TextAt(Bar(id, "mTextGrade")), Define::LevelGrade::ToString(level->Grade));
        EXPECT_EQ(TextAt(Bar(id, "mTextWinTimes")), "0 Wins");
        EXPECT_EQ(TextAt(Bar(id, "mTextLink")), std::to_string(level->LinkNum) + " in a row");
        // The last level opens nothing: no progress to show.
        EXPECT_EQ(h->IsActive(Bar(id, "mTextProgress")), id != 12);
        EXPECT_EQ(h->IsActive(Bar(id, "mLockInfo")), id != 1);
        EXPECT_FALSE(h->IsActive(Bar(id, "mNewInfo")));
    }
    EXPECT_EQ(TextAt(Bar(2, "mTextLink")), "4 in a row") << "level 2 is 5x5 with four in a row";
    EXPECT_EQ(TextAt(Bar(1, "mTextProgress")), "0/3 wins");
    EXPECT_FALSE(h->IsActive("UILevel/mUnlockInfo"));
    EXPECT_EQ(TextAt(Bar(1, "mTextRowNum")), "3X3");
    EXPECT_EQ(TextAt(Bar(1, "mTextGrade")), "Easy");
    EXPECT_EQ(TextAt(Bar(12, "mTextGrade")), "Hard");

    // A locked bar takes no press.
    h->Click("UILevel/UILevelBar2");
    // Gives a match that started by mistake the time to appear before the checks look for it.
    h->Advance(kSettle);
    EXPECT_TRUE(h->IsActive("UILevel"));
    EXPECT_FALSE(h->IsActive("UIGame"));
}

// The two back presses undo the two presses in reverse order: the first leaves the match for the
// level select, the second leaves the level select for the menu.
TEST_F(ScreensTest, ABarStartsItsLevelOverTheLevelSelectAndBackUnwindsToTheMenu) {
    Press("UIMenu/Levels");
    Press("UILevel/UILevelBar1");
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_FALSE(h->IsActive("UILevel"));
    EXPECT_EQ(Ctrl().GetPresentLevel(), DataLevels::Instance()->GetLevel(1))
        << "the match plays the catalogue's own record";

    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UILevel"));
    EXPECT_FALSE(h->IsActive("UIGame"));
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIMenu"));
    EXPECT_FALSE(h->IsActive("UILevel"));
}

// Wins 1 and 2 are followed by TryAgain, so the score runs on to 3 : 0. The third result is left
// open, because its next-level button is the way into the second half of the test.
TEST_F(ScreensTest, ThreeWinsOnLevelOneUnlockLevelTwoAndTheNextLevelStartsAFreshScore) {
    StartCampaignLevel(1);
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        WinTopRowAsO();
        EXPECT_TRUE(h->IsActive("UITipGameScore/uiOnePlayerWin"));
        EXPECT_TRUE(h->IsActive("UITipGameScore/uiOnPlayerTotalWin"));
        EXPECT_EQ(TextAt("UITipGameScore/uiScore"), std::to_string(win) + " : 0");
        EXPECT_EQ(TextAt("UITipGameScore/uiTotalWins"), std::to_string(win) + " Wins");
        // The rating policy asks after the first match and every third one.
        EXPECT_EQ(h->IsActive("UITipRate"), win != 2);
        // The prompt lies over the result and has to go before the result's buttons are pressed.
        // After win 2 there is none to dismiss.
        DismissRatingIfAsked();
        const bool unlocked = win == 3;
        // The two buttons exclude each other: uiWinBtn shows for wins 1 and 2, uiNextBtn from win
        // 3, at the same moment as the stored lock of level 2 opens.
        EXPECT_EQ(h->IsActive("UITipGameScore/uiNextBtn"), unlocked);
        EXPECT_EQ(h->IsActive("UITipGameScore/uiWinBtn"), !unlocked);
        EXPECT_EQ(DataLevels::Instance()->GetLevel(2)->Lock, !unlocked);
        if (!unlocked) {
            Press("UITipGameScore/TryAgain");
        }
    }

    Press("UITipGameScore/StartNextGame");
    // The logged id is that of the level just finished, while the present level checked below is
    // already 2.
    EXPECT_TRUE(h->LogContains("presentLevel id = 1"));
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    EXPECT_EQ(Ctrl().GetPresentLevel()->ID, 2);
    EXPECT_EQ(TextAt("UIGame/mScoreTxt"), "0 : 0");

    // The level select, reopened by back, shows the new state. Level 2 has been played by
    // now: its unlock is no news any more.
    BackAndSettle();
    // Fatal, since the bars read below belong to this screen.
    ASSERT_TRUE(h->IsActive("UILevel"));
    EXPECT_EQ(TextAt(Bar(1, "mTextWinTimes")), "3 Wins");
    EXPECT_EQ(TextAt(Bar(1, "mTextProgress")), "3/3 wins");
    EXPECT_FALSE(h->IsActive(Bar(2, "mLockInfo")));
    EXPECT_TRUE(h->IsActive(Bar(3, "mLockInfo")));
    EXPECT_FALSE(h->IsActive("UILevel/mUnlockInfo"));
    EXPECT_FALSE(h->IsActive(Bar(2, "mNewInfo")));
}

// The unlocking win, then the way back through the menu: the level select announces the new
// level as it opens, once, and the announcement fades.
TEST_F(ScreensTest, TheUnlockIsAnnouncedWhenTheLevelSelectNextOpensOnceAndFades) {
    // Two stored wins make the single match played here the third: 2 + 1 = 3 unlocks level 2
    // without playing the whole series.
    DataLevels::Instance()->SetLevelWinTimes(1, 2);
    StartCampaignLevel(1);
    WinTopRowAsO();
    DismissRatingIfAsked();
    // Leaving by the menu button means level 2 is not played before the level select opens, so its
    // unlock is still news there.
    Press("UITipGameScore/BackToMenu");
    ASSERT_TRUE(h->IsActive("UIMenu"));

    Press("UIMenu/Levels");
    EXPECT_TRUE(h->IsActive("UILevel/mUnlockInfo"));
    EXPECT_EQ(TextAt("UILevel/mUnlockInfo/mUnlockTxt"), "Level 2 unlocked!");
    EXPECT_TRUE(h->IsActive(Bar(2, "mNewInfo")));
    EXPECT_FALSE(h->IsActive(Bar(1, "mNewInfo")));
    EXPECT_TRUE(h->LogContains("UILevel: level 2 unlocked"));
    // Half a second beyond the notice's own time, so that the check does not fall on the moment it
    // ends.
    h->Advance(UILevel::kNoticeSeconds + 0.5);
    EXPECT_FALSE(h->IsActive("UILevel/mUnlockInfo")) << "the announcement fades";
    EXPECT_TRUE(h->IsActive("UILevel")) << "while the level select stays";

    BackAndSettle();
    Press("UIMenu/Levels");
    EXPECT_FALSE(h->IsActive("UILevel/mUnlockInfo")) << "announced once";
    EXPECT_FALSE(h->IsActive(Bar(2, "mNewInfo")));
}

// A locked level starts nothing when pressed, but says what opens it, shakes, and the notice
// fades.
TEST_F(ScreensTest, APressOnALockedLevelSaysHowToOpenIt) {
    Press("UIMenu/Levels");
    // The press goes to the lock shown on the bar, and the hint must name level 3, the one before
    // the pressed level 4.
    ASSERT_TRUE(h->Click(Bar(4, "mLockInfo"))) << h->LastError();
    // A few frames are enough to catch the bar in mid-shake. The wait after it outlasts the shake,
    // and the rotation must then be exactly 0, with no tilt left over.
    h->Frames(6);
    EXPECT_NE(h->Find("UILevel/UILevelBar4")->rectTransform().rotation, 0) << "the bar shakes";
    h->Advance(0.6);
    EXPECT_EQ(h->Find("UILevel/UILevelBar4")->rectTransform().rotation, 0) << "and comes to rest";
    EXPECT_TRUE(h->IsActive("UILevel"));
    EXPECT_FALSE(h->IsActive("UIGame")) << "a locked level starts nothing";
    EXPECT_TRUE(h->IsActive("UILevel/mLockedInfo"));
    EXPECT_EQ(TextAt("UILevel/mLockedInfo/mLockedTxt"), "Win level 3 three times to open it");
    // The notice has already been up for the six frames and the 0.6 seconds above, so a full
    // kNoticeSeconds from here carries the clock past its end.
    h->Advance(UILevel::kNoticeSeconds);
    EXPECT_FALSE(h->IsActive("UILevel/mLockedInfo")) << "the notice fades";
}

// On a desktop the rating prompt asks for a click, and the stars up to the one under the
// pointer light while it rests there.
TEST_F(ScreensTest, TheRatingStarsLightUnderThePointer) {
    StartCampaignLevel(1);
    WinTopRowAsO();
    ASSERT_TRUE(h->IsActive("UITipRate"));
    EXPECT_EQ(TextAt("UITipRate/Question"), "Click a star to rate it");
    // Counts the lit pictures, Star1 to Star5. They are separate views from the buttons the
    // pointer rests on, such as StarFour.
    const auto lit = [this] {
        int count = 0;
        for (const char* star : {"Star1", "Star2", "Star3", "Star4", "Star5"}) {
            count += h->IsActive(std::string("UITipRate/") + star) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(lit(), 0);
    ASSERT_TRUE(h->Hover("UITipRate/StarFour")) << h->LastError();
    h->Frames(2);
    EXPECT_EQ(lit(), 4);
    // Moving to the title takes the pointer off the stars while the prompt stays open, which must
    // put all of them out again.
    ASSERT_TRUE(h->Hover("UITipRate/Title")) << h->LastError();
    h->Frames(2);
    EXPECT_EQ(lit(), 0) << "off the stars, none";
    EXPECT_FALSE(h->LogContains("RateController Rate star")) << "hovering rates nothing";
}

// One stored win count, the locked level pressed, and the hint expected for that pair.
struct LockedCase {
    int winsBefore;  // on the level before the pressed one
    int pressed;
    const char* hint;
};

// GoogleTest finds this overload by its name and uses it to describe the case in its output.
void PrintTo(const LockedCase& c, std::ostream* os) {
    *os << "level " << c.pressed << " after " << c.winsBefore << " wins before it";
}

class LockedHints : public ScreensTest, public ::testing::WithParamInterface<LockedCase> {};

// Asks UILevel for the text directly, without opening a screen. With one win stored on level 1, 3
// - 1 = 2 are missing for level 2, hence "twice more"; with none stored the hint says "three
// times" and leaves out "more".
TEST_P(LockedHints, TheHintCountsTheWinsStillMissing) {
    const LockedCase& c = GetParam();
    DataLevels::Instance()->SetLevelWinTimes(c.pressed - 1, c.winsBefore);
    EXPECT_EQ(UILevel::LockedHint(c.pressed), c.hint);
}

// The first three cases cover every win count that leaves a level locked, 0 to 2. The last one
// takes the end of the list, where the level before has a two-digit number.
INSTANTIATE_TEST_SUITE_P(Wins, LockedHints,
                         ::testing::Values(LockedCase{0, 2, "Win level 1 three times to open it"},
                                           LockedCase{1, 2, "Win level 1 twice more to open it"},
                                           LockedCase{2, 2, "Win level 1 once more to open it"},
                                           LockedCase{0, 12,
                                                      "Win level 11 three times to open it"}),
                         [](const auto& testCase) {
                             // Gives names such as Level2After1. GoogleTest needs them unique
                             // within the suite and made of letters, digits and underscores, so
                             // both numbers go in: the level alone would repeat.
                             return "Level" + std::to_string(testCase.param.pressed) + "After" +
                                    std::to_string(testCase.param.winsBefore);
                         });

// Level 12 has no successor, so its next level wraps round to 1. The lock and the win count are
// written before the level select opens, because the bars take the stored state when they are
// shown.
TEST_F(ScreensTest, TheLastLevelWonOftenEnoughOffersTheFirstAsItsNext) {
    DataLevels::Instance()->SetLevelLock(12, false);
    DataLevels::Instance()->SetLevelWinTimes(12, 2);
    Press("UIMenu/Levels");
    EXPECT_FALSE(h->IsActive(Bar(12, "mLockInfo"))) << "bars show the stored state when shown";
    EXPECT_EQ(TextAt(Bar(12, "mTextWinTimes")), "2 Wins");
    Press("UILevel/UILevelBar12");
    // Fatal, because the cells scripted below are meant for a board four cells wide.
    ASSERT_EQ(Ctrl().GetPresentLevel()->RowNum, 4);
    // X's cells make no run of four on the 4x4 board; O takes the top row.
    ScriptComputer({4, 9, 14, 7});
    // X moves first, so the match runs 4, 0, 9, 1, 14, 2, 7, 3, and O's fourth move completes
    // cells 0 to 3.
    for (int32_t cell : {0, 1, 2, 3}) {
        PlayWhenTurn(UIGame::State::playerO_turn, cell);
    }
    h->Advance(kSettle + 0.5);
    DismissRatingIfAsked();
    ASSERT_TRUE(h->IsActive("UITipGameScore/uiNextBtn"));
    EXPECT_EQ(TextAt("UITipGameScore/uiTotalWins"), "3 Wins");

    Press("UITipGameScore/StartNextGame");
    // As with level 1, the log names the level that was finished, here 12, and not the one that
    // starts.
    EXPECT_TRUE(h->LogContains("StartNextGame presentLevel.ID = 12"));
    EXPECT_EQ(Ctrl().GetPresentLevel()->ID, 1);
    EXPECT_TRUE(h->IsActive("UIGame"));
}

// An unlocked next level must not take the other choices away. The stored wins stand at 3 after
// this match, but the score counts the current series alone, so the repeat goes on from 1 : 0.
TEST_F(ScreensTest, AResultThatOffersTheNextLevelStillOffersARepeatAndTheMenu) {
    DataLevels::Instance()->SetLevelWinTimes(1, 2);
    StartCampaignLevel(1);
    WinTopRowAsO();
    DismissRatingIfAsked();
    ASSERT_TRUE(h->IsActive("UITipGameScore/uiNextBtn"));
    EXPECT_TRUE(h->IsActive("UITipGameScore/BackToMenu"));

    Press("UITipGameScore/TryAgain");
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    EXPECT_EQ(Ctrl().GetPresentLevel()->ID, 1);
    EXPECT_EQ(TextAt("UIGame/mScoreTxt"), "1 : 0") << "a repeat keeps the score";
}

// Uses a bare Back and single frames instead of BackAndSettle, to read the bar in the first frame
// in which the level select is active. A stale count that was corrected a little later would fail
// here.
TEST_F(ScreensTest, BackOnTheResultOfACampaignMatchReturnsToTheLevelSelect) {
    StartCampaignLevel(1);
    WinTopRowAsO();
    DismissRatingIfAsked();
    h->Back();
    // From the first frame of its opening the level select shows the new count.
    for (int frame = 0; frame < 60 && !h->IsActive("UILevel"); ++frame) {
        h->Frames(1);
    }
    // The loop above gives up after 60 frames; this check tells that case from a level select that
    // opened.
    ASSERT_TRUE(h->IsActive("UILevel"));
    EXPECT_EQ(TextAt(Bar(1, "mTextWinTimes")), "1 Wins");
    EXPECT_EQ(TextAt(Bar(1, "mTextProgress")), "1/3 wins");
    h->Advance(kSettle);
    EXPECT_TRUE(h->IsActive("UILevel"));
    EXPECT_FALSE(h->IsActive("UIGame"));
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    // Read again once the screens have settled, so that the count is right at the end of the
    // opening as well as at its start.
    EXPECT_EQ(TextAt(Bar(1, "mTextWinTimes")), "1 Wins");
}

// The options dialog lies over the screen it was opened from, which stays beneath it; back
// closes the dialog alone.
TEST_F(ScreensTest, OptionsOpenOverTheLevelSelectAndBackLeavesItThere) {
    Press("UIMenu/Levels");
    Press("UILevel/Options");
    EXPECT_TRUE(h->IsActive("UITipOptions"));
    EXPECT_TRUE(h->IsActive("UILevel"));
    BackAndSettle();
    EXPECT_FALSE(h->IsActive("UITipOptions"));
    EXPECT_TRUE(h->IsActive("UILevel"));
    BackAndSettle();
    EXPECT_TRUE(h->IsActive("UIMenu"));
}

// The menu button skips the level select, although the match was started from there, so that
// screen must be inactive too.
TEST_F(ScreensTest, MenuButtonOfTheResultLeavesTheMatchForTheMenu) {
    StartCampaignLevel(1);
    WinTopRowAsO();
    DismissRatingIfAsked();
    Press("UITipGameScore/BackToMenu");
    EXPECT_TRUE(h->IsActive("UIMenu"));
    for (const char* screen : {"UIGame", "UITipGameScore", "UILevel"}) {
        EXPECT_FALSE(h->IsActive(screen)) << screen;
    }
}

// The computer plays X and is given the bottom row: 6, 0, 7, 1, 8 ends the match before O has a
// third move. It is the first match, after which a win would bring the rating prompt, so the
// missing prompt is due to the loss.
TEST_F(ScreensTest, ALossAgainstTheComputerShowsTheLossAndAsksNoRating) {
    Press("UIMenu/Levels");
    Press("UILevel/UILevelBar1");
    ScriptComputer({6, 7, 8});
    // X opens the first match of an installation and completes the bottom row.
    PlayWhenTurn(UIGame::State::playerO_turn, 0);
    PlayWhenTurn(UIGame::State::playerO_turn, 1);
    // Leaves time for X's last move and for the result to open, as the player has no further move
    // to wait on.
    h->Advance(2.0);
    ASSERT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(h->IsActive("UITipGameScore/uiOnePlayerLose"));
    EXPECT_FALSE(h->IsActive("UITipGameScore/uiOnePlayerWin"));
    // The player's wins stand first, so a loss counts on the right, and the level's total stays at
    // 0.
    EXPECT_EQ(TextAt("UITipGameScore/uiScore"), "0 : 1");
    EXPECT_EQ(TextAt("UITipGameScore/uiTotalWins"), "0 Wins");
    EXPECT_FALSE(h->IsActive("UITipRate"));
}

// A star button under the name it has in the scene, and the rating it gives.
struct StarCase {
    const char* button;
    int stars;
};

void PrintTo(const StarCase& star, std::ostream* os) {
    *os << star.button << " (" << star.stars << " stars)";
}

class RatingStars : public ScreensTest, public ::testing::WithParamInterface<StarCase> {};

// A press works in two stages: the stars light at once while the prompt is still closing, and the
// rating is given when it has closed. The test looks at both moments, with the wait between them.
TEST_P(RatingStars, APressedStarLightsTheStarsUpToItAndRatesOnceClosed) {
    const StarCase& star = GetParam();
    StartCampaignLevel(1);
    WinTopRowAsO();
    ASSERT_TRUE(h->IsActive("UITipRate"));

    // A plain Click, with no settling here, keeps the test inside the closing stage, where the lit
    // stars can still be counted.
    ASSERT_TRUE(h->Click(std::string("UITipRate/") + star.button)) << h->LastError();
    int lit = 0;
    for (engine::GameObject* s : Ctrl().uiTipRate->mStars) {
        lit += s->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(lit, star.stars) << "the stars show while the prompt closes";
    EXPECT_FALSE(h->LogContains("RateController Rate star")) << "the rating waits for the close";

    h->Advance(kSettle);
    EXPECT_FALSE(h->IsActive("UITipRate"));
    EXPECT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(h->LogContains("RateController Rate star = " + std::to_string(star.stars)));
    // Four stars is the lowest passing rating: 3 > 3 is false, 4 > 3 is true. The store page has
    // to follow the same limit.
    EXPECT_EQ(h->LogContains("RateController IsRatePass = True"), star.stars > 3);
    const auto& opened = engine::Device::OpenedUrls();
    const bool storePage = std::find(opened.begin(), opened.end(),
                                     "market://details?id=org.noughts.game") != opened.end();
    EXPECT_EQ(storePage, star.stars > 3) << "only a passing rating opens the store page";
    // Holds for a low rating too: one star marks the game as rated just as five do.
    EXPECT_TRUE(DataStats::Instance()->isRated());
}

// All five buttons are run, which puts a case on either side of the limit between three and four
// stars.
INSTANTIATE_TEST_SUITE_P(Stars, RatingStars,
                         ::testing::Values(StarCase{"StarOne", 1}, StarCase{"StarTow", 2},
                                           StarCase{"StarThree", 3}, StarCase{"StarFour", 4},
                                           StarCase{"StarFive", 5}),
                         [](const auto& testCase) { return std::string(testCase.param.button); });

// Continue leaves the result open and the game unrated, in contrast to a press on a star.
TEST_F(ScreensTest, ContinueOnTheRatingPromptGivesNoRating) {
    StartCampaignLevel(1);
    WinTopRowAsO();
    ASSERT_TRUE(h->IsActive("UITipRate"));
    Press("UITipRate/Continue");
    EXPECT_FALSE(h->IsActive("UITipRate"));
    EXPECT_TRUE(h->IsActive("UITipGameScore"));
    EXPECT_FALSE(h->LogContains("RateController Rate star"));
    EXPECT_FALSE(DataStats::Instance()->isRated());
}

}  // namespace
}  // namespace noughts::testing
