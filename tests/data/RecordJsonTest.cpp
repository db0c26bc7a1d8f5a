/*
 * Pins the JSON form of DataLevel in both directions: the exact text written, and what reading
 * accepts. Reading is lenient about which members are present but strict about their types and
 * ranges.
 */
#include "data/RecordJson.h"

#include <gtest/gtest.h>

namespace noughts {
namespace {

TEST(DataLevelTest, JsonFormHasEveryFieldInDeclarationOrder) {
    DataLevel level(1, 3, 3, 1, 2);
    level.Lock = false;
    EXPECT_EQ(nlohmann::ordered_json(level).dump(),
              R"({"ID":1,"Lock":false,"RowNum":3,"LinkNum":3,"WinTimes":0,"unlockWinTimes":3,)"
              R"("Grade":1,"GameMode":2})");
}

TEST(DataLevelTest, ReadingKeepsDefaultsForAbsentMembersAndIgnoresUnknownOnes) {
    DataLevel level =
        nlohmann::ordered_json::parse(R"({"ID":4,"RowNum":7,"extra":[1,2]})").get<DataLevel>();
    DataLevel expected;  // the defaults but for the two members read
    expected.ID = 4;
    expected.RowNum = 7;
    EXPECT_EQ(level, expected);
}

TEST(DataLevelTest, ReadingRejectsMembersOfAnotherType) {
    // The two large numbers lie just outside 32 bits: 4294967296 is 2^32 and would wrap to 0, and
    // -2147483649 is one below the minimum. They must throw rather than be cut down, as must 3.5.
    const char* texts[] = {
        R"({"ID":"1"})",
        R"({"Lock":0})",
        R"({"RowNum":3.5})",
        R"({"Grade":null})",
        R"({"WinTimes":4294967296})",
        R"({"ID":-2147483649})",
        R"([1,2])",
        R"(7)",
    };
    for (const char* text : texts) {
        auto j = nlohmann::ordered_json::parse(text);
        EXPECT_THROW(j.get<DataLevel>(), nlohmann::ordered_json::type_error) << text;
    }
}

}  // namespace
}  // namespace noughts
