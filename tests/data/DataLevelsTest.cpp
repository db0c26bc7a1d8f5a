/*
 * Checks the level catalogue against the text it keeps under the "DataLevel" key. Tests put a text
 * in the store first where they need one, then fetch the catalogue through Instance(), change it
 * through its setters or its records, and read the stored text back to see what was saved.
 * Restart() separates one game run from the next, so pointers are fetched again after it. The
 * later tests cover records that cannot be played and texts that cannot be used at all.
 */
#include "data/DataLevels.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include <nlohmann/json.hpp>

#include "CaseNames.h"
#include "data/StoreFixture.h"
#include "engine/services/Log.h"

namespace noughts {
namespace {

using DataLevelsTest = testing::StoreFixture;

struct TableRow {
    int32_t id, rowNum, linkNum, grade;
};
// Rows are in list order, because the first-run test compares list[i] with kCampaign[i].
constexpr TableRow kCampaign[] = {
    {1, 3, 3, 1}, {2, 5, 4, 1}, {3, 6, 4, 1}, {4, 7, 4, 1},  {5, 3, 3, 2},  {6, 5, 4, 2},
    {7, 9, 5, 2}, {8, 5, 4, 3}, {9, 8, 5, 3}, {10, 7, 5, 3}, {11, 3, 3, 3}, {12, 4, 4, 3},
};

// Parsing into ordered_json keeps members in their stored order, so dump() can be compared with a
// literal text. A malformed text throws and so fails the test.
nlohmann::ordered_json Json(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

TEST_F(DataLevelsTest, FirstRunStoresTheCampaignWithLevelOneUnlocked) {
    DataLevels* levels = DataLevels::Instance();

    const auto& list = levels->GetLevelList();
    // Must be an ASSERT: a longer list would make the loop read past the end of kCampaign.
    ASSERT_EQ(list.size(), 12u);
    for (size_t i = 0; i < list.size(); ++i) {
        const TableRow& row = kCampaign[i];
        EXPECT_EQ(list[i]->ID, row.id);
        EXPECT_EQ(list[i]->RowNum, row.rowNum) << row.id;
        EXPECT_EQ(list[i]->LinkNum, row.linkNum) << row.id;
        EXPECT_EQ(list[i]->Grade, row.grade) << row.id;
        // Level 1 alone starts open; the comparison gives false for it and true for the other
        // eleven.
        EXPECT_EQ(list[i]->Lock, row.id != 1) << row.id;
        EXPECT_EQ(list[i]->WinTimes, 0);
        EXPECT_EQ(list[i]->unlockWinTimes, 3);
        EXPECT_EQ(list[i]->GameMode, 2);
    }
    nlohmann::ordered_json stored = Json(Stored("DataLevel"));
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored[0].dump(),
              R"({"ID":1,"Lock":false,"RowNum":3,"LinkNum":3,"WinTimes":0,"unlockWinTimes":3,)"
              R"("Grade":1,"GameMode":2})");
    EXPECT_EQ(stored[11]["Lock"], true);
}

TEST_F(DataLevelsTest, ProgressSurvivesARestart) {
    DataLevels::Instance()->SetLevelLock(2, false);
    DataLevels::Instance()->SetLevelWinTimes(1, 2);
    Restart();
    DataLevels* levels = DataLevels::Instance();
    EXPECT_FALSE(levels->GetLevel(2)->Lock);
    EXPECT_TRUE(levels->GetLevel(3)->Lock);
    EXPECT_EQ(levels->GetLevel(1)->WinTimes, 2);
}

TEST_F(DataLevelsTest, StoredListIsUsedAsStoredWithItsFirstLevelUnlocked) {
    // The first record is stored locked and the second lacks several members. Loading opens the
    // first and saves that change, but leaves its board size and wins as stored.
    Store("DataLevel", R"([{"ID":1,"Lock":true,"RowNum":4,"LinkNum":3,"WinTimes":1},)"
                       R"({"ID":2,"Lock":true,"RowNum":9,"LinkNum":5}])");
    DataLevels* levels = DataLevels::Instance();
    ASSERT_EQ(levels->GetLevelList().size(), 2u);
    EXPECT_FALSE(levels->GetLevel(1)->Lock);
    EXPECT_EQ(levels->GetLevel(1)->RowNum, 4);
    EXPECT_EQ(levels->GetLevel(1)->WinTimes, 1);
    // The default for a member absent from the text is 0, unlike the 3 that campaign levels carry.
    EXPECT_EQ(levels->GetLevel(2)->unlockWinTimes, 0) << "absent members keep their defaults";
    // Position 3 lies past the end of a two-record list and so gives the first record.
    EXPECT_EQ(levels->GetLevel(3), levels->GetLevel(1));
    EXPECT_EQ(Json(Stored("DataLevel"))[0]["Lock"], false);
}

// Positions count from 1. With twelve levels, 12 is the last and 13 gives the very same record as
// 1, not a copy.
TEST_F(DataLevelsTest, GetLevelCountsPositionsAndWrapsToTheFirst) {
    DataLevels* levels = DataLevels::Instance();
    EXPECT_EQ(levels->GetLevel(12)->ID, 12);
    EXPECT_EQ(levels->GetLevel(13)->ID, 1);
    EXPECT_EQ(levels->GetLevel(13), levels->GetLevel(1));
}

// A stored list keeps its IDs as stored; the level select asks for a level by a listed ID and
// the next level by that ID plus one, which may then be 0 or below.
TEST_F(DataLevelsTest, StoredIdsAtOrBelowZeroGiveTheFirstLevel) {
    Store("DataLevel", R"([{"ID":-1,"Lock":false,"RowNum":4,"LinkNum":3},)"
                       R"({"ID":0,"Lock":false,"RowNum":5,"LinkNum":4}])");
    DataLevels* levels = DataLevels::Instance();
    ASSERT_EQ(levels->GetLevelList().size(), 2u);
    // The smallest int32_t is included because subtracting one from it to get an index would
    // overflow.
    for (int32_t id : {-1, 0, std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(levels->GetLevel(id), levels->GetLevelList().front()) << id;
    }
    // Position 2 gives the record whose ID is 0, which shows that the argument is taken as a
    // position and not looked up among the IDs.
    EXPECT_EQ(levels->GetLevel(2), levels->GetLevelList().back());
}

TEST_F(DataLevelsTest, HandedOutRecordsAreTheCatalogueOwnAndReachTheStoreAtTheNextSave) {
    DataLevels* levels = DataLevels::Instance();
    // Writing through the returned pointer changes the catalogue in memory only; the stored text
    // still says 0.
    levels->GetLevel(4)->WinTimes = 2;
    EXPECT_EQ(Json(Stored("DataLevel"))[3]["WinTimes"], 0);
    // A setter saves the whole list, so this call for level 5 also carries the earlier change to
    // level 4 into the store.
    levels->SetLevelLock(5, false);
    nlohmann::ordered_json stored = Json(Stored("DataLevel"));
    EXPECT_EQ(stored[3]["WinTimes"], 2);
    EXPECT_EQ(stored[4]["Lock"], false);
}

TEST_F(DataLevelsTest, WinTimesNeverGoDownButEveryCallSaves) {
    DataLevels* levels = DataLevels::Instance();
    levels->SetLevelWinTimes(3, 5);
    levels->GetLevel(6)->WinTimes = 1;  // a change only a save writes
    // 2 is below the 5 already held, so the count stays at 5, yet the call still saves: the 1 set
    // on level 6 reaches the store with it.
    levels->SetLevelWinTimes(3, 2);
    EXPECT_EQ(levels->GetLevel(3)->WinTimes, 5);
    nlohmann::ordered_json stored = Json(Stored("DataLevel"));
    EXPECT_EQ(stored[2]["WinTimes"], 5);
    EXPECT_EQ(stored[5]["WinTimes"], 1);
}

TEST_F(DataLevelsTest, UnknownLevelChangesAndWritesNothing) {
    DataLevels* levels = DataLevels::Instance();
    const std::string before = Stored("DataLevel");
    // This unsaved change is a probe. Had either setter below saved, the stored text would now
    // hold the 1 and differ from the text taken before.
    levels->GetLevel(6)->WinTimes = 1;
    // Unlike GetLevel, the setters do not fall back to the first level for an unknown number;
    // otherwise level 1 would be changed here.
    levels->SetLevelLock(99, false);
    levels->SetLevelWinTimes(99, 4);
    EXPECT_EQ(Stored("DataLevel"), before);
}

TEST_F(DataLevelsTest, RecordThatCannotBePlayedKeepsItsPlaceButNeverStarts) {
    // The text spells out every member in the order a save writes them, so the final comparison
    // shows unchanged content whether or not a save took place.
    const std::string text =
        R"([{"ID":1,"Lock":false,"RowNum":3,"LinkNum":3,"WinTimes":3,"unlockWinTimes":3,)"
        R"("Grade":1,"GameMode":2},{"ID":2,"Lock":false,"RowNum":42,"LinkNum":3,"WinTimes":1,)"
        R"("unlockWinTimes":3,"Grade":1,"GameMode":2},{"ID":3,"Lock":false,"RowNum":5,)"
        R"("LinkNum":4,"WinTimes":2,"unlockWinTimes":3,"Grade":2,"GameMode":2}])";
    Store("DataLevel", text);
    // Capturing starts before the catalogue is created and lasts through the CanStart calls, so
    // one line in total is expected for level 2.
    engine::LogCapture log;
    DataLevels* levels = DataLevels::Instance();

    ASSERT_EQ(levels->GetLevelList().size(), 3u);
    // The record is not dropped or corrected. Removing it would shift level 3 to position 2 and
    // give its progress to the wrong level.
    EXPECT_EQ(levels->GetLevel(2)->RowNum, 42);
    EXPECT_EQ(levels->GetLevel(2)->WinTimes, 1);
    EXPECT_EQ(levels->GetLevel(3)->WinTimes, 2);
    EXPECT_TRUE(levels->CanStart(1));
    EXPECT_FALSE(levels->CanStart(2));
    EXPECT_TRUE(levels->CanStart(3));
    EXPECT_EQ(log.Count("DataLevels: level 2 "), 1u);
    EXPECT_EQ(Stored("DataLevel"), text);
}

TEST_F(DataLevelsTest, WhenTheFirstRecordCannotBePlayedTheFirstThatCanIsUnlocked) {
    // A run of 7 cannot fit a board of 3, so the first record is unplayable although it is
    // unlocked. The second is opened in its place, and that change is saved.
    Store("DataLevel", R"([{"ID":1,"Lock":false,"RowNum":3,"LinkNum":7},)"
                       R"({"ID":2,"Lock":true,"RowNum":4,"LinkNum":3}])");
    DataLevels* levels = DataLevels::Instance();
    EXPECT_FALSE(levels->CanStart(1));
    EXPECT_TRUE(levels->CanStart(2));
    EXPECT_EQ(Json(Stored("DataLevel"))[1]["Lock"], false);
}

TEST_F(DataLevelsTest, LockedLevelsDoNotStart) {
    DataLevels* levels = DataLevels::Instance();
    EXPECT_TRUE(levels->CanStart(1));
    EXPECT_FALSE(levels->CanStart(2));
    levels->SetLevelLock(2, false);
    EXPECT_TRUE(levels->CanStart(2));
}

// A stored levels record the game cannot use.
struct BadText {
    const char* name;
    const char* text;
};

void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.name << ": '" << c.text << "'";
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class DataLevelsBadTextTest : public testing::StoreFixture,
                              public ::testing::WithParamInterface<BadText> {};

TEST_P(DataLevelsBadTextTest, StartsFromTheCampaignAndSavesIt) {
    // The text has to be in the store before Instance() creates the catalogue and reads it.
    Store("DataLevel", GetParam().text);
    DataLevels* levels = DataLevels::Instance();
    ASSERT_EQ(levels->GetLevelList().size(), 12u);
    EXPECT_FALSE(levels->GetLevel(1)->Lock);
    EXPECT_EQ(levels->GetLevel(7)->RowNum, 9);
    EXPECT_EQ(Json(Stored("DataLevel")).size(), 12u);
}

// The last three texts are well-formed lists whose only board cannot be played: size 42, a run of
// 4 on a board of 3, and size -3. With nothing playable left, the campaign replaces the whole
// list.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataLevelsBadTextTest,
    ::testing::Values(BadText{"EmptyText", ""}, BadText{"CutOffInARecord", "[{\"ID\":1,"},
                      BadText{"AnObjectForTheList", "{\"ID\":1}"},
                      BadText{"NumbersForRecords", "[1,2]"},
                      BadText{"TextForAnId", R"([{"ID":"1"}])"}, BadText{"NoRecords", "[]"},
                      BadText{"BoardTooLarge", R"([{"ID":1,"RowNum":42,"LinkNum":3}])"},
                      BadText{"RunLongerThanTheBoard", R"([{"ID":1,"RowNum":3,"LinkNum":4}])"},
                      BadText{"NegativeBoardSize", R"([{"ID":1,"RowNum":-3,"LinkNum":3}])"}),
    testing::ByName{});

}  // namespace
}  // namespace noughts
