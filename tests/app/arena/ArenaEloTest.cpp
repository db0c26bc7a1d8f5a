// The arena's Elo estimate and sequential test against figures worked out by hand.
#include "app/tools/ArenaElo.h"

#include <gtest/gtest.h>

namespace noughts::app {
namespace {

TEST(EloTest, ScoresGiveTheirDifferenceAndAnInterval) {
    const auto even = EstimateElo(10, 10, 20);
    ASSERT_TRUE(even.has_value());
    EXPECT_NEAR(even->elo, 0.0, 1e-9);
    // 75 % of the points is 400 * log10(3) Elo.
    const auto ahead = EstimateElo(50, 0, 50);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->elo, 190.85, 0.01);
    EXPECT_GT(ahead->margin, 0.0);
    // Four times the games halve the interval, near enough.
    const auto more = EstimateElo(200, 0, 200);
    EXPECT_NEAR(more->margin * 2, ahead->margin, ahead->margin * 0.1);
    EXPECT_FALSE(EstimateElo(5, 0, 0).has_value()) << "all wins: unbounded";
    EXPECT_FALSE(EstimateElo(0, 0, 0).has_value());
}

TEST(SprtTest, DecidesOnlyWhenTheEvidenceIsEnough) {
    EXPECT_EQ(Sprt(3, 2, 5, 0, 20).decision, SprtDecision::Undecided);
    EXPECT_EQ(Sprt(8, 0, 1, 0, 200).decision, SprtDecision::Undecided) << "too few games";
    EXPECT_EQ(Sprt(300, 100, 100, 0, 20).decision, SprtDecision::AcceptH1);
    EXPECT_EQ(Sprt(100, 300, 100, 0, 20).decision, SprtDecision::AcceptH0);
    const SprtState s = Sprt(1, 1, 1, 0, 20);
    EXPECT_NEAR(s.upper, 2.944, 0.001);
    EXPECT_NEAR(s.lower, -2.944, 0.001);
}

}  // namespace
}  // namespace noughts::app
