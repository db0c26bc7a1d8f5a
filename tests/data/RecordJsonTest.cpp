#include "data/RecordJson.h"

#include <gtest/gtest.h>

namespace noughts {
namespace {

DataLevel Fields(int32_t id, bool lock, int32_t row, int32_t link, int32_t unlock, int32_t grade,
                 int32_t mode) {
    DataLevel l;
    l.ID = id;
    l.Lock = lock;
    l.RowNum = row;
    l.LinkNum = link;
    l.WinTimes = 0;
    l.unlockWinTimes = unlock;
    l.Grade = grade;
    l.GameMode = mode;
    return l;
}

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
    EXPECT_EQ(level, Fields(4, true, 7, 3, 0, 1, 2));
}

TEST(DataLevelTest, ReadingRejectsMembersOfAnotherType) {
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
