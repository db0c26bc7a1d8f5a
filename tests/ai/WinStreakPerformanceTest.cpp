/*
 * Checks the tables that turn a win streak into a performance value for a difficulty. The streak
 * is matched against the difficulty's ranges, both ends included, and the range that fits draws
 * one of its values at random. Since that draw goes through the shared generator, asking for a
 * performance also moves the random sequence on.
 */
#include "ai/AIWinStreakPerformance.h"

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

struct StreakCase {
    Difficulty difficulty;
    int streak;
    float performance;
};

// Neighbouring streaks pin the borders: for Easy, 4 still gives 0.5 and 5 already gives 0.4.
// Medium has five ranges of one value each, and its other rows name all five, so the 1.0 for -11
// is the answer when no range fits.
TEST(WinStreakPerformanceTest, RangesAnswerInListOrder) {
    const StreakCase cases[] = {
        {Difficulty::Easy, -10, 0.7f},         {Difficulty::Easy, -1, 0.7f},
        {Difficulty::Easy, 0, 0.5f},           {Difficulty::Easy, 4, 0.5f},
        {Difficulty::Easy, 5, 0.4f},           {Difficulty::Easy, 6, 0.4f},
        {Difficulty::Easy, 7, 0.3f},           {Difficulty::Easy, 500, 0.25f},
        {Difficulty::Medium, -5, 0.5f},        {Difficulty::Medium, 3, 0.45f},
        {Difficulty::Medium, 5, 0.35f},        {Difficulty::Medium, 10, 0.3f},
        {Difficulty::Medium, 250, 0.2f},       {Difficulty::Medium, -11, 1.0f},
        {Difficulty::Hard, -1, 0.35f},         {Difficulty::Hard, 2, 0.2f},
        {Difficulty::Hard, 6, 0.14f},          {Difficulty::Hard, 10, 0.1f},
        {Difficulty::Hard, 11, 0.05f},         {Difficulty::Hard, 100, 0.05f},
        {Difficulty::Hard, 2147483647, 0.05f},
    };
    for (const StreakCase& c : cases) {
        EXPECT_EQ(AIWinStreakPerformance::GetPerfromance(c.difficulty, c.streak), c.performance)
            << engine::Str(c.difficulty, " ", c.streak);
    }
}

// Truncation matters at a border: 4.9 becomes 4 and gives 0.5, where rounding to 5 would give 0.4.
// It goes towards zero, so -1.5 becomes -1.
TEST(WinStreakPerformanceTest, FractionalStreaksAreTruncated) {
    const LeaderboardPerformance& easy = AIWinStreakPerformance::PERFORMANCE().at(Difficulty::Easy);
    EXPECT_EQ(easy.GetPerformance(4.9f), 0.5f);
    EXPECT_EQ(easy.GetPerformance(4.9), 0.5f);
    EXPECT_EQ(easy.GetPerformance(-1.5f), 0.7f);
}

TEST(WinStreakPerformanceTest, OnlyThreeDifficultiesHaveTables) {
    const auto& tables = AIWinStreakPerformance::PERFORMANCE();
    EXPECT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables.count(Difficulty::Nightmare), 0u);
    EXPECT_EQ(tables.count(Difficulty::MinMaxAI), 0u);
    for (const auto& [difficulty, table] : tables) {
        ASSERT_EQ(table.Ranges().size(), 5u) << ToString(difficulty);
        // The last range ends at the largest int, so no streak is too high for its table.
        EXPECT_EQ(table.Ranges().back().rangeTo, 2147483647);
        for (const LeaderboardScorePerformance& range : table.Ranges()) {
            EXPECT_EQ(range.performances.size(), 1u);
        }
    }
}

TEST(WinStreakPerformanceTest, ARangeDrawsOneOfItsValues) {
    LeaderboardScorePerformance range(1, 3, {0.1f, 0.2f, 0.3f});
    EXPECT_TRUE(range.IsInRange(1));
    EXPECT_TRUE(range.IsInRange(3));
    EXPECT_FALSE(range.IsInRange(4));
    // The scripted numbers are indices into the values: 2 draws the third, 0 the first.
    engine::RandomScript script({2, 0});
    EXPECT_EQ(range.GetPerformance(), 0.3f);
    EXPECT_EQ(range.GetPerformance(), 0.1f);
    // A single value is drawn too: the draw is part of the sequence of the game.
    engine::RandomScript single({0, 5});
    EXPECT_EQ(AIWinStreakPerformance::GetPerfromance(Difficulty::Hard, 100), 0.05f);
    // Of the two scripted numbers only the 0 is used up, which shows exactly one draw. Skipping it
    // for single values would shift every later random choice.
    EXPECT_EQ(single.Pending(), 1u);

    // A default range covers only streak 0 and has no values to draw from until some are added;
    // room for ten is reserved.
    LeaderboardScorePerformance fresh;
    EXPECT_EQ(fresh.rangeFrom, 0);
    EXPECT_EQ(fresh.rangeTo, 0);
    EXPECT_TRUE(fresh.performances.empty());
    EXPECT_GE(fresh.performances.capacity(), 10u);
}

// Streaming gives the names, not the numbers. The value 3 is pinned because reordering the
// enumerators would silently change what a cast to int yields.
TEST(WinStreakPerformanceTest, DifficultyNames) {
    EXPECT_EQ(engine::Str(Difficulty::Easy, Difficulty::MinMaxAI), "EasyMinMaxAI");
    EXPECT_EQ(static_cast<int>(Difficulty::Nightmare), 3);
}

}  // namespace
}  // namespace noughts::ai
