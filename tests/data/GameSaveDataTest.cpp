#include "data/GameSaveData.h"

#include <gtest/gtest.h>

#include "data/DataSetting.h"
#include "data/StoreFixture.h"
#include "engine/services/Log.h"
#include "match/DataLevel.h"

namespace noughts {
namespace {

using GameSaveDataTest = testing::StoreFixture;

TEST_F(GameSaveDataTest, KeyNeverWrittenGivesNothing) {
    GameSaveData* save = GameSaveData::Instance();
    EXPECT_FALSE(save->Load<DataSettingSave>("DataSettingSave").has_value());
    EXPECT_FALSE(save->Exist("DataSettingSave"));
    EXPECT_EQ(save->GetData("DataSettingSave"), "");
}

TEST_F(GameSaveDataTest, EmptyTextGivesNothingThoughTheKeyExists) {
    Store("DataSettingSave", "");
    GameSaveData* save = GameSaveData::Instance();
    engine::LogCapture log;
    EXPECT_FALSE(save->Load<DataSettingSave>("DataSettingSave").has_value());
    EXPECT_TRUE(save->Exist("DataSettingSave"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameSaveDataTest, SaveCommitsTheCompactTextAndLoadReadsANewEqualRecord) {
    GameSaveData* save = GameSaveData::Instance();
    std::vector<DataLevel> levels = {DataLevel(1, 3, 3, 1, 2), DataLevel(2, 5, 4, 1, 2)};
    levels[1].WinTimes = 2;
    save->Save("DataLevel", levels);

    EXPECT_EQ(Stored("DataLevel"),
              R"([{"ID":1,"Lock":true,"RowNum":3,"LinkNum":3,"WinTimes":0,"unlockWinTimes":3,)"
              R"("Grade":1,"GameMode":2},{"ID":2,"Lock":true,"RowNum":5,"LinkNum":4,)"
              R"("WinTimes":2,"unlockWinTimes":3,"Grade":1,"GameMode":2}])");
    std::optional<std::vector<DataLevel>> loaded = save->Load<std::vector<DataLevel>>("DataLevel");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, levels);
}

TEST_F(GameSaveDataTest, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Store("DataSettingSave", R"({"music":false,"volume":7})");
    std::optional<DataSettingSave> s =
        GameSaveData::Instance()->Load<DataSettingSave>("DataSettingSave");
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->music);
    EXPECT_TRUE(s->sound);
}

TEST_F(GameSaveDataTest, UnreadableTextsGiveNothingAndOneErrorLine) {
    const char* texts[] = {
        R"({"music":)",       // cut short
        "music=true",         // not JSON
        R"([true,true])",     // another shape
        R"("text")",          //
        "null",               //
        R"({"music":"no"})",  // a member of the wrong type
        R"({"sound":1})",     //
    };
    GameSaveData* save = GameSaveData::Instance();
    for (const char* text : texts) {
        Store("DataSettingSave", text);
        engine::LogCapture log;
        EXPECT_FALSE(save->Load<DataSettingSave>("DataSettingSave").has_value()) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << text;
        EXPECT_TRUE(log.Contains("GameSaveData Load DataSettingSave")) << text;
    }
}

TEST_F(GameSaveDataTest, KeysAreCaseSensitive) {
    GameSaveData::Instance()->Save("DataSettingSave", DataSettingSave{});
    EXPECT_FALSE(GameSaveData::Instance()->Exist("datasettingsave"));
}

}  // namespace
}  // namespace noughts
