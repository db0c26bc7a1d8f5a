// Whole games between the heuristic engines on the tile grid, refereed by the grid's own
// end-of-game test: every answer must be an empty cell, and every game must end.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ai/GameEngine.h"
#include "ai/TestEngines.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

using testing::EngineOfKind;
using testing::kHeuristicEngines;

// A square board of n cells a side and the number of stones in a row that wins.
struct Setting {
    int n;
    int link;
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.n << "x" << s.n << " board, run of " << s.link;
}

class SelfPlayTest : public ::testing::TestWithParam<Setting> {
protected:
    // Muted for the whole test, since each SetGrid call logs; TearDown switches the log on
    // whatever its state was before.
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

TEST_P(SelfPlayTest, EveryPairPlaysLegalGamesToTheEnd) {
    const Setting s = GetParam();
    // Each setting gets its own fixed seed, 54 for a 5 x 5 board with a run of 4, so a failure can
    // be repeated. The sequence runs on through all pairings, so a game also depends on those
    // played before it.
    engine::Random::Seed(static_cast<uint64_t>(s.n * 10 + s.link));
    for (int cross = 0; cross < kHeuristicEngines; ++cross) {
        for (int circle = 0; circle < kHeuristicEngines; ++circle) {
            // Declared before the engines that read it, so it is destroyed after them.
            GameEngine grid;
            grid.NewGrid(s.n, s.n);
            // Each side's engine reads the same grid, as two adapters would mirror one match.
            std::unique_ptr<AIEngine> engines[] = {EngineOfKind(cross, s.n, s.link, grid),
                                                   EngineOfKind(circle, s.n, s.link, grid)};
            engines[0]->m_RequestType = Tile::TYPE_CROSS;
            engines[1]->m_RequestType = Tile::TYPE_CIRCLE;
            const std::string game =
                "cross " + std::to_string(cross) + " circle " + std::to_string(circle);
            int moves = 0;
            for (int turn = 0;; turn = 1 - turn, ++moves) {
                // Counts the stones already placed: 9 on a 3 x 3 board means it is full. The bound
                // stops a game that would otherwise never end.
                ASSERT_LE(moves, s.n * s.n) << game;
                // Only the opening move of cross uses GetFirstBestMove; circle starts with
                // GetBestMove.
                Position* move = moves == 0 ? engines[turn]->GetFirstBestMove(0, 0)
                                            : engines[turn]->GetBestMove();
                if (move == nullptr) {
                    // Only when neither side can complete a run any more.
                    EXPECT_TRUE(engines[turn]->IsDraw(false)) << game;
                    break;
                }
                // Checked before placing, because SetGrid would simply overwrite an occupied cell.
                ASSERT_TRUE(grid.IsGridEmpty(move->x, move->y)) << game << " move " << moves;
                grid.SetGrid(move->x, move->y, engines[turn]->m_RequestType);
                const TurnResault result = grid.GetResault(s.link);
                if (result.completed || result.draw) {
                    // Only the stone just placed can complete a run, so the winner must be the
                    // side that moved. On a draw the first operand decides and tiles[0] is not
                    // read.
                    EXPECT_TRUE(result.draw || result.tiles[0].type == engines[turn]->m_RequestType)
                        << game;
                    break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SelfPlayTest,
                         ::testing::Values(Setting{3, 3}, Setting{5, 4}, Setting{7, 4},
                                           Setting{9, 5}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.n) + "x" +
                                    std::to_string(testCase.param.n) + "_" +
                                    std::to_string(testCase.param.link);
                         });

}  // namespace
}  // namespace noughts::ai
