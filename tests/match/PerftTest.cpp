/*
 * Checks the exhaustive count of move sequences, once for the whole 3x3 game and once on a 5x5
 * board with a depth limit. Finished games are added up over the plies, and neighbouring plies are
 * tied together by the number of empty cells.
 */
#include "match/Perft.h"

#include <gtest/gtest.h>

#include "engine/services/Log.h"

namespace noughts {
namespace {

TEST(PerftTest, ThreeByThreeGivesTheKnownGameCounts) {
    std::vector<PerftPly> plies = Perft(3, 3, 9);
    ASSERT_EQ(plies.size(), 9u);
    uint64_t first = 0;
    uint64_t second = 0;
    uint64_t draws = 0;
    for (const PerftPly& p : plies) {
        first += p.firstWins;
        second += p.secondWins;
        draws += p.draws;
    }
    EXPECT_EQ(first, 131184u);
    EXPECT_EQ(second, 77904u);
    EXPECT_EQ(draws, 46080u);
    // Every sequence still in play goes on with each empty cell.
    for (size_t i = 0; i + 1 < plies.size(); ++i) {
        // plies[i] stands after i + 1 moves, so 8 - i cells are empty: for i = 3, 3024 * 5 = 15120
        // sequences.
        const PerftPly& p = plies[i];
        EXPECT_EQ(plies[i + 1].sequences,
                  (p.sequences - p.firstWins - p.secondWins - p.draws) * (8 - i))
            << "ply " << p.ply;
    }
    // Nobody can win before the fifth move; 9 * 8 * 7 * 6 sequences of four moves.
    EXPECT_EQ(plies[3].sequences, 3024u);
    EXPECT_EQ(plies[3].firstWins + plies[3].secondWins + plies[3].draws, 0u);
    // 8 lines, 3! orders of the three winning marks and 6 * 5 ordered replies make 1440.
    EXPECT_EQ(plies[4].firstWins, 1440u);
}

TEST(PerftTest, DepthLimitsThePliesAndTheLogStaysAsItWas) {
    engine::LogCapture log;
    std::vector<PerftPly> plies = Perft(5, 4, 3);
    ASSERT_EQ(plies.size(), 3u);
    EXPECT_EQ(plies[0].sequences, 25u);
    EXPECT_EQ(plies[2].sequences, 25u * 24u * 23u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(engine::Log::Enabled());
}

}  // namespace
}  // namespace noughts
