/*
 * Pins down the ranges, the repeatability and the scripting of random draws. Random::Range,
 * Random::Value and Utils::GetRandomInt are static and draw on shared state that Random::Seed
 * resets, so a test that needs repeatable draws seeds first. RandomScript puts chosen values in
 * front of those draws for as long as it lives.
 */
#include "engine/services/Random.h"
#include "engine/services/Utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace noughts::engine {
namespace {

TEST(RandomTest, RangesStayInsideTheirBounds) {
    // A fixed seed makes the 2000 rounds the same in each run, so the count of distinct values
    // below cannot fail by chance.
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        // Value may return 1 itself, while Range and GetRandomInt exclude their upper end.
        ASSERT_LE(f, 1.0f);
        int u = Utils::GetRandomInt(4);
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 4);
    }
    // The five are -2, -1, 0, 1 and 2: both ends of the half-open range do turn up.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(RandomTest, EmptyRangesAnswerTheirLowerEnd) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range counts as empty and gives its first argument, not the smaller one.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Utils::GetRandomInt(0), 0);
    EXPECT_EQ(Utils::GetRandomInt(-3), 0);
}

TEST(RandomTest, SameSeedSameDraws) {
    // Mixes the three kinds of draw, so the order between them is covered too. A double holds the
    // ints and floats exactly, so comparing with == is sound.
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Random::Range(0, 100));
            out.push_back(Random::Value());
            out.push_back(Utils::GetRandomInt(50));
        }
        return out;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

// Fixed first draws per (seed, range): the distribution is our own, so these hold on every
// standard library and a seeded run replays the same moves in every build.
TEST(RandomTest, SeededDrawsAreTheSameOnEveryPlatform) {
    struct Case {
        uint64_t seed;
        int min, max;
        std::vector<int> first;
    };
    // The first two rows share a seed and show how the range shapes a draw: 68 and 69 below 81
    // leave remainders 5 and 6 by 9, and 36, 63 and 27 leave 0, which is the row for 9.
    const Case cases[] = {
        {1, 0, 9, {5, 6, 0, 0, 0}},
        {1, 0, 81, {68, 69, 36, 63, 27}},
        {42, -3, 4, {3, 0, 2, 1, 3}},
        {7, 0, 2, {1, 0, 0, 0, 1}},
        {123456789, 0, 1000000, {935310, 461813, 91359, 236672, 488813}},
    };
    for (const Case& c : cases) {
        Random::Seed(c.seed);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            drawn.push_back(Random::Range(c.min, c.max));
        }
        EXPECT_EQ(drawn, c.first) << "seed " << c.seed << ", [" << c.min << ", " << c.max << ")";
    }
    const std::pair<uint64_t, std::vector<int>> utils[] = {{1, {8, 8, 2, 3, 9}},
                                                           {42, {0, 9, 4, 8, 1}}};
    for (const auto& [seed, first] : utils) {
        Random::Seed(seed);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < first.size(); ++i) {
            drawn.push_back(Utils::GetRandomInt(10));
        }
        EXPECT_EQ(drawn, first) << "Utils, seed " << seed;
    }
}

TEST(RandomTest, ScriptedDrawsComeFirstThenNormalDrawsResume) {
    Random::Seed(1);
    {
        // One queue for each kind of draw: Range values, Value values, then GetRandomInt values.
        // They are used up independently, so the 9 can be taken between the 3 and the 0.
        RandomScript script({3, 0}, {0.25f}, {9});
        EXPECT_EQ(Random::Range(0, 10), 3);
        EXPECT_EQ(Utils::GetRandomInt(10), 9);
        EXPECT_EQ(Random::Range(0, 10), 0);
        EXPECT_FLOAT_EQ(Random::Value(), 0.25f);
        EXPECT_EQ(script.Pending(), 0u);
        {
            // An inner script serves draws until its scope ends; after that the outer one can be
            // refilled and answers again.
            RandomScript inner({7});
            EXPECT_EQ(Random::Range(0, 10), 7);
        }
        script.PushRange(1);
        EXPECT_EQ(Random::Range(0, 10), 1);
    }
    // With the scripts gone, only the bounds are checked, not a particular value.
    int v = Random::Range(0, 10);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
}

}  // namespace
}  // namespace noughts::engine
