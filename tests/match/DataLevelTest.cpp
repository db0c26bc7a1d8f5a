/*
 * Checks the values that DataLevel's constructors leave in its fields, the texts of the level
 * grades, and the one-line description of a level. Constructed levels are compared whole with
 * levels assembled by Fields, so an argument stored in the wrong field shows up.
 */
#include "match/DataLevel.h"

#include <gtest/gtest.h>

#include "match/Define.h"

namespace noughts {
namespace {

TEST(LevelGradeTest, OnlyEasyMediumAndMasterHaveTextsOfTheirOwn) {
    // Grade 3 shares its text with the fallback: 0, 7 and -1 also give Hard.
    const std::pair<int, const char*> cases[] = {{1, "Easy"},   {2, "Medium"}, {3, "Hard"},
                                                 {4, "Master"}, {0, "Hard"},   {7, "Hard"},
                                                 {-1, "Hard"}};
    for (const auto& [grade, text] : cases) {
        EXPECT_EQ(Define::LevelGrade::ToString(grade), text) << grade;
    }
}

struct ConstructionCase {
    const char* name;
    DataLevel level;
    DataLevel expected;  // built field by field
    bool infinite;
};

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

TEST(DataLevelTest, ConstructionsGiveTheirDocumentedValues) {
    // The three levels without an id are infinite; the campaign level with id 9 is not, and starts
    // locked. Two players give mode 1, while one player and the default give mode 2.
    const ConstructionCase cases[] = {
        {"none", DataLevel(), Fields(0, true, 3, 3, 0, 1, 2), true},
        {"one player", DataLevel(5, 4, 3), Fields(0, false, 5, 4, 0, 3, 2), true},
        {"two players", DataLevel(7, 5), Fields(0, false, 7, 5, 0, 1, 1), true},
        {"campaign", DataLevel(9, 8, 5, 3, 1), Fields(9, true, 8, 5, 3, 3, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.level, c.expected) << c.name;
        EXPECT_EQ(c.level.IsInfiniteMode(), c.infinite) << c.name;
    }
}

TEST(DataLevelTest, ToStringNamesIdAndMode) {
    EXPECT_EQ(DataLevel(4, 7, 4, 1, 2).ToString(), "Level id = 4, GameMode = 2");
}

}  // namespace
}  // namespace noughts
