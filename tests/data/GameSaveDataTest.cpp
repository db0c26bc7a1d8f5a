/*
 * Checks the layer that turns records into JSON text under a key and back. Load() gives an empty
 * optional when the key is absent, the text is empty, too long or unreadable, and Save() writes
 * compact text at once. The last group of tests goes through the owners of the records, which keep
 * an unusable text under a side key before they save defaults over it. Log lines are part of the
 * contract here: they tell a rejected text from one that was simply not there, and they name the
 * side key.
 */
#include "data/GameSaveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataLevels.h"
#include "data/DataSetting.h"
#include "data/DataStats.h"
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

// Load() answers the same for an empty text as for an absent key, and only Exist() tells them
// apart. Nothing is logged, because an empty text does not count as damaged.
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
    // The arguments are ID, RowNum, LinkNum, Grade and GameMode. Lock and unlockWinTimes are left
    // to the constructor, which gives true and 3.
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
    // "volume" is not a member of the settings; it is skipped without making the rest of the
    // record unreadable.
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
        // A new capture for each text starts the count at zero, so exactly one line per failed
        // load can be asserted.
        engine::LogCapture log;
        // "null" is among these texts: it gives no record at all and is not read as one full of
        // defaults.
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

// A text of exactly `size` bytes that reads as settings with the music off.
std::string SettingsOfSize(size_t size) {
    const std::string head = R"({"music":false,"pad":")";
    const std::string tail = R"("})";
    // The padding fills what the fixed parts leave: they take 22 and 2 bytes, so a size of 100
    // gets 76 letters. A size below 24 would wrap around in the unsigned subtraction.
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// One text length and whether a text of that length is expected to load.
struct CapCase {
    const char* name;
    size_t size;
    bool read;
};

void PrintTo(const CapCase& c, std::ostream* os) {
    *os << c.name;
}

class GameSaveDataCapTest : public testing::StoreFixture,
                            public ::testing::WithParamInterface<CapCase> {};

TEST_P(GameSaveDataCapTest, TextsLongerThanTheCapAreRejectedUnparsed) {
    // The text is valid JSON and its "pad" member is ignored, so its length is the one reason it
    // can be refused.
    Store("DataSettingSave", SettingsOfSize(GetParam().size));
    engine::LogCapture log;
    std::optional<DataSettingSave> s =
        GameSaveData::Instance()->Load<DataSettingSave>("DataSettingSave");
    EXPECT_EQ(s.has_value(), GetParam().read);
    // This wording belongs to the length check, so it tells a text refused for its size from one
    // that failed to parse.
    EXPECT_EQ(log.Contains("a record may have"), !GetParam().read);
}

// The cap itself is still allowed; a single byte more is refused.
INSTANTIATE_TEST_SUITE_P(Sizes, GameSaveDataCapTest,
                         ::testing::Values(CapCase{"AtTheCap", GameSaveData::kMaxRecordBytes, true},
                                           CapCase{"OneByteOver", GameSaveData::kMaxRecordBytes + 1,
                                                   false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A stored record the game cannot use, as each record's owner meets it when the game starts.
struct UnusedRecordCase {
    const char* name;
    const char* key;
    std::string text;
    std::function<void()> start;  // creates the record's owner, which reads it
};

void PrintTo(const UnusedRecordCase& c, std::ostream* os) {
    *os << c.name;
}

// Both the side key and the reason for keeping a text are visible only through the log, so the
// tests learn the key from there.
class GameSaveDataKeepAsideTest : public testing::StoreFixture,
                                  public ::testing::WithParamInterface<UnusedRecordCase> {
protected:
    // The side key each "kept under" line names.
    static std::vector<std::string> SideKeys(const engine::LogCapture& log) {
        std::vector<std::string> keys;
        constexpr std::string_view kMark = " kept under ";
        for (const engine::LogLine& line : log.Lines()) {
            if (auto at = line.text.find(kMark); at != std::string::npos) {
                // The key is taken to run to the end of the line, so nothing may follow it in that
                // message.
                keys.push_back(line.text.substr(at + kMark.size()));
            }
        }
        return keys;
    }
};

TEST_P(GameSaveDataKeepAsideTest, TextIsKeptByteForByteBeforeItsKeyIsSavedOver) {
    const UnusedRecordCase& c = GetParam();
    Store(c.key, c.text);
    std::vector<std::string> sides;
    {
        engine::LogCapture log;
        c.start();
        sides = SideKeys(log);
    }
    // Must be an ASSERT, since the checks below read sides[0].
    ASSERT_EQ(sides.size(), 1u);
    // The side key begins with the original key, so a kept text can be traced to its record; the
    // rest of it is not fixed here.
    EXPECT_TRUE(sides[0].starts_with(std::string(c.key) + ".rejected-")) << sides[0];
    EXPECT_EQ(Stored(sides[0]), c.text);
    EXPECT_NE(Stored(c.key), c.text) << "the owner saves its defaults under the key";

    Restart();
    engine::LogCapture log;
    // The owner now reads the defaults it saved. Were they unreadable too, each start would set
    // another text aside.
    c.start();
    EXPECT_TRUE(SideKeys(log).empty()) << "the saved defaults read, so nothing more is kept";
}

const std::string kLargeStats = [] {
    const std::string head = R"({"isRated":true,"playTimes":40,"winTimes":12,"pad":")";
    // The padding alone is as long as the cap, so the whole text is over it by the length of its
    // other parts. The counts in it are valid, which leaves the length as the only reason for
    // refusal.
    return head + std::string(GameSaveData::kMaxRecordBytes, 'x') + R"("})";
}();

// Each owner is met with a text it cannot use. A count of 5.0 is refused although its value is
// whole, and one bad Lock rejects the whole list, including the good first level. The list with a
// board of 42 can be read but not played, and it is set aside just the same.
INSTANTIATE_TEST_SUITE_P(
    Records, GameSaveDataKeepAsideTest,
    ::testing::Values(
        UnusedRecordCase{"StatsWithAFractionalCount", "DataStatistics",
                         R"({"isRated":true,"playTimes":5.0,"winTimes":3})",
                         [] { DataStats::Instance(); }},
        UnusedRecordCase{"StatsLongerThanTheCap", "DataStatistics", kLargeStats,
                         [] { DataStats::Instance(); }},
        UnusedRecordCase{"LevelsWithANumberForALock", "DataLevel",
                         R"([{"ID":1,"Lock":false,"RowNum":3,"LinkNum":3,"WinTimes":2},)"
                         R"({"ID":2,"Lock":0,"RowNum":5,"LinkNum":4}])",
                         [] { DataLevels::Instance(); }},
        UnusedRecordCase{"LevelsWithNoBoardThatCanBePlayed", "DataLevel",
                         R"([{"ID":1,"Lock":false,"RowNum":42,"LinkNum":3,"WinTimes":2}])",
                         [] { DataLevels::Instance(); }},
        UnusedRecordCase{"SettingsWithTextForASwitch", "DataSettingSave",
                         R"({"music":"off","sound":false})", [] { DataSetting::Instance(); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts
