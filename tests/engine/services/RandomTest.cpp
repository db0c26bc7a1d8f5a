#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace noughts::engine {
namespace {

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        int u = Utils::GetRandomInt(4);
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 4);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(RandomTest, EmptyRangesAnswerTheirLowerEnd) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Utils::GetRandomInt(0), 0);
    EXPECT_EQ(Utils::GetRandomInt(-3), 0);
}

TEST(RandomTest, SameSeedSameDraws) {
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

TEST(RandomTest, ScriptedDrawsComeFirstThenNormalDrawsResume) {
    Random::Seed(1);
    {
        RandomScript script({3, 0}, {0.25f}, {9});
        EXPECT_EQ(Random::Range(0, 10), 3);
        EXPECT_EQ(Utils::GetRandomInt(10), 9);
        EXPECT_EQ(Random::Range(0, 10), 0);
        EXPECT_FLOAT_EQ(Random::Value(), 0.25f);
        EXPECT_EQ(script.Pending(), 0u);
        {
            RandomScript inner({7});
            EXPECT_EQ(Random::Range(0, 10), 7);
        }
        script.PushRange(1);
        EXPECT_EQ(Random::Range(0, 10), 1);
    }
    int v = Random::Range(0, 10);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
}

}  // namespace
}  // namespace noughts::engine
