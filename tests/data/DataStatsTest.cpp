/*
 * Checks the play statistics, the music and sound switches, and the rating prompt that depends on
 * the statistics. Each owner reads its record when first fetched through Instance(), writes
 * defaults if there is none it can use, and saves again on each change. The tests therefore store
 * a text first, fetch the owner, and compare the stored text afterwards. Loops call Restart()
 * before each case, so that the owners read the new text and not the state left by the previous
 * one.
 */
#include "data/DataStats.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/DataSetting.h"
#include "data/RateController.h"
#include "data/StoreFixture.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace noughts {
namespace {

using DataStatsTest = testing::StoreFixture;

// Fetching the two owners is enough to write both records; no setter is called.
TEST_F(DataStatsTest, FirstRunStoresZeroCountsAndBothSwitchesOn) {
    DataStats* stats = DataStats::Instance();
    DataSetting* setting = DataSetting::Instance();
    EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":false,"playTimes":0,"winTimes":0})");
    EXPECT_EQ(Stored("DataSettingSave"), R"({"music":true,"sound":true})");
    EXPECT_EQ(stats->playTimes(), 0);
    EXPECT_FALSE(stats->isRated());
    EXPECT_TRUE(setting->GetGameMusic());
    EXPECT_TRUE(setting->GetGameSound());
}

TEST_F(DataStatsTest, StoredRecordIsUsedAndNotRewritten) {
    // The absent members take their defaults in memory only. The stored text stays partial until
    // something changes, as the last two checks show.
    Store("DataStatistics", R"({"playTimes":5})");
    Store("DataSettingSave", R"({"sound":false})");
    EXPECT_EQ(DataStats::Instance()->playTimes(), 5);
    EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
    EXPECT_TRUE(DataSetting::Instance()->GetGameMusic());
    EXPECT_EQ(Stored("DataStatistics"), R"({"playTimes":5})");
    EXPECT_EQ(Stored("DataSettingSave"), R"({"sound":false})");
}

TEST_F(DataStatsTest, EveryChangeIsSavedAtOnce) {
    DataStats* stats = DataStats::Instance();
    // Two starts and one win give playTimes 2 and winTimes 1, so a win does not count as another
    // play.
    stats->StartGame(DataLevel());
    stats->StartGame(DataLevel());
    stats->WinGame();
    EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":false,"playTimes":2,"winTimes":1})");
    stats->SetRated();
    EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":true,"playTimes":2,"winTimes":1})");
}

TEST_F(DataStatsTest, CountsStopAtTheLargestValueInsteadOfWrapping) {
    // 2147483647 is the largest int32_t; adding one would be signed overflow, so both counts stay
    // where they are.
    const std::string atTheTop = R"({"isRated":true,"playTimes":2147483647,"winTimes":2147483647})";
    Store("DataStatistics", atTheTop);
    DataStats* stats = DataStats::Instance();
    stats->StartGame(DataLevel());
    stats->WinGame();
    EXPECT_EQ(stats->playTimes(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(stats->winTimes(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Stored("DataStatistics"), atTheTop);
}

TEST_F(DataStatsTest, SoundOffStaysOffAfterARestart) {
    DataSetting::Instance()->SetGameSound(false);
    EXPECT_EQ(Stored("DataSettingSave"), R"({"music":true,"sound":false})");
    Restart();
    EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
    // Music is changed after the restart, and the saved text still has sound off: a save writes
    // both switches, including the one read from the store.
    DataSetting::Instance()->SetGameMusic(false);
    EXPECT_EQ(Stored("DataSettingSave"), R"({"music":false,"sound":false})");
}

TEST_F(DataStatsTest, UnreadableRecordsStartFromTheDefaultsAndSaveThem) {
    // The pairs cover text cut short or of another shape, members of the wrong type, and valid
    // JSON that is not an object. All of them are replaced by the defaults.
    const std::pair<const char*, const char*> texts[] = {
        {"{\"playTimes\":", "[true]"}, {R"({"playTimes":"3"})", R"({"music":1})"}, {"7", "null"}};
    for (const auto& [stats, setting] : texts) {
        Restart();
        Store("DataStatistics", stats);
        Store("DataSettingSave", setting);
        EXPECT_EQ(DataStats::Instance()->playTimes(), 0) << stats;
        EXPECT_TRUE(DataSetting::Instance()->GetGameMusic()) << setting;
        EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":false,"playTimes":0,"winTimes":0})");
        EXPECT_EQ(Stored("DataSettingSave"), R"({"music":true,"sound":true})");
    }
}

TEST_F(DataStatsTest, RatingPromptAtTheFirstPlayAndEveryThirdUntilRated) {
    // The prompt shows at 0 and 1 plays and at multiples of three: 3, 6 and 9 show it, while 2, 4,
    // 5 and 7 do not.
    const std::pair<int, bool> cases[] = {{0, true},  {1, true}, {2, false}, {3, true}, {4, false},
                                          {5, false}, {6, true}, {7, false}, {9, true}};
    for (const auto& [plays, show] : cases) {
        // Each count is tried with both flags, since a player who has rated gets no prompt even at
        // a count that would show it.
        for (bool rated : {false, true}) {
            Restart();
            Store("DataStatistics", engine::Str(R"({"isRated":)", rated ? "true" : "false",
                                                R"(,"playTimes":)", plays, R"(,"winTimes":0})"));
            engine::LogCapture log;
            EXPECT_EQ(RateController::Instance()->IsShowRate(), show && !rated)
                << plays << " plays, rated " << rated;
            // The decision is logged when the prompt is withheld too, so the line is expected in
            // every case.
            EXPECT_TRUE(log.Contains(engine::Str(
                "RateController IsShowRate show = ", show && !rated, ", winTimes = 0")));
        }
    }
}

TEST_F(DataStatsTest, OnlyFourOrFiveStarsOpenTheStorePageButEveryRatingEndsThePrompts) {
    // Four is the lowest rating that passes: 3 does not open the page and 4 does.
    const std::pair<int, bool> cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
    for (const auto& [star, opens] : cases) {
        Restart();
        engine::Device::Reset();
        Store("DataStatistics", R"({"isRated":false,"playTimes":1,"winTimes":0})");
        engine::LogCapture log;
        EXPECT_EQ(RateController::Instance()->IsRatePass(star), opens);
        bool opened = false;
        // The callback sets a local variable that is checked right after, so Rate() has to run it
        // before returning.
        RateController::Instance()->Rate(star, [&opened] { opened = true; });

        EXPECT_EQ(opened, opens) << star;
        EXPECT_EQ(log.Contains("RateController IsRatePass = True"), opens) << star;
        EXPECT_TRUE(log.Contains(engine::Str("RateController Rate star = ", star)));
        EXPECT_TRUE(DataStats::Instance()->isRated());
        EXPECT_EQ(Stored("DataStatistics"), R"({"isRated":true,"playTimes":1,"winTimes":0})");
        // One play would normally show the prompt, so the false here comes from the rating just
        // given, even a low one.
        EXPECT_FALSE(RateController::Instance()->IsShowRate());
    }
}

}  // namespace
}  // namespace noughts
