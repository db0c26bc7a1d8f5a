/*
 * Fills random boards, cuts the best-valued cells out of each one twice, with the board's own
 * GetPositionsByLimitations and with AppendBestValueGroups, and requires the same pointers in the
 * same order. Both cuts read the one evaluated board, so comparing pointers compares cells. Each
 * runs under its own RandomScript holding the same single draw, which makes the random part of the
 * choice repeatable.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestBoards.h"
#include "ai/Tile.h"
#include "ai/minmax/ExpandCosSumWithOponentPositions.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

// The search's own cut must answer exactly what the board's general routine answers, draw
// included, on evaluated boards and on boards with hand-made ties and zeros.
TEST(BestValueGroups, SameListAsTheBoardsCutWithTheSameDraw) {
    std::mt19937 gen(99);
    for (int round = 0; round < 1500; ++round) {
        const int size = 3 + static_cast<int>(gen() % 7);
        const int length = 3 + static_cast<int>(gen() % 3);
        Board board(size, size);
        // A percentage from 0 to 69, half of it for crosses: with 41, rolls 0 to 19 place a cross,
        // 20 to 40 a circle, and the rest leave the cell empty.
        const int fill = static_cast<int>(gen() % 70);
        std::vector<Position*> crosses;
        std::vector<Position*> all;
        for (Position& p : board.States()) {
            const int roll = static_cast<int>(gen() % 100);
            p.type = roll < fill / 2 ? Tile::TYPE_CROSS
                     : roll < fill   ? Tile::TYPE_CIRCLE
                                     : Tile::TYPE_NONE;
        }
        Board evaluated(size, size);
        for (Position* p : board.GetPlayerPositions(Tile::TYPE_CROSS)) {
            all.push_back(p);
            crosses.push_back(p);
        }
        for (Position* p : board.GetPlayerPositions(Tile::TYPE_CIRCLE)) {
            all.push_back(p);
        }
        BoardHelper::SetTiles(all, evaluated);
        if (round % 5 != 0) {
            BoardHelper::SumBoard(Tile::TYPE_CROSS, evaluated, crosses, length);
            BoardHelper::ExpandBoard(evaluated.GetEmptyPositions(), evaluated, Tile::TYPE_CROSS,
                                     length);
        } else {
            // Few distinct values, zeros among them.
            for (Position& p : evaluated.States()) {
                p.sumExpandWaysAndCostSum = static_cast<float>(gen() % 3);
            }
        }
        // From -1 to 3, so a negative limit and a limit of zero are drawn too.
        const int maxDif = static_cast<int>(gen() % 5) - 1;
        // Both ends can occur: 999 / 999 gives exactly 1, and every seventh round forces 0.
        const float draw = round % 7 == 0 ? 0.0f : static_cast<float>(gen() % 1000) / 999.0f;

        std::vector<Position*> expected;
        {
            // The block ends this script before the second one is made, so the two never overlap.
            engine::RandomScript script({}, {draw});
            expected =
                evaluated.GetPositionsByLimitations(&Position::sumExpandWaysAndCostSum, 0, maxDif);
            ASSERT_EQ(script.Pending(), 0u);
        }
        std::vector<Position*> actual;
        {
            engine::RandomScript script({}, {draw});
            ExpandCosSumWithOponentPositions::AppendBestValueGroups(evaluated, maxDif, actual);
            ASSERT_EQ(script.Pending(), 0u) << "one draw, as the board's cut makes";
        }
        ASSERT_EQ(actual, expected)
            << evaluated.VisualizeSums() << "maxDif " << maxDif << ", draw " << draw;
    }
}

}  // namespace
}  // namespace noughts::ai
