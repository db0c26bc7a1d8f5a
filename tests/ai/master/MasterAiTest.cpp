// The master engine behind the engines' face, thinking ahead on its worker thread: what it finds
// there is what it would have found at once, a thought for a position since changed is not
// played, and an engine dropped while it thinks stops at once.
#include "ai/master/MasterAi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <tuple>

#include "ai/GameEngine.h"
#include "ai/Tile.h"

namespace noughts::ai {
namespace {

// Stopped by nodes (when above 0): the same move however the threads are scheduled.
struct Game {
    explicit Game(uint64_t nodes)
        : master(9, 9, 5, grid, [this, nodes] {
              MasterSettings settings;
              settings.limits.budget = budget;
              settings.limits.maxNodes = nodes;
              return settings;
          }) {
        for (auto [x, y, type] : {std::tuple{4, 4, Tile::TYPE_CROSS},
                                  {3, 4, Tile::TYPE_CIRCLE},
                                  {4, 3, Tile::TYPE_CROSS},
                                  {5, 5, Tile::TYPE_CIRCLE},
                                  {4, 5, Tile::TYPE_CROSS}}) {
            grid.SetGrid(x, y, type);
        }
        master.m_RequestType = Tile::TYPE_CIRCLE;
    }
    int Move() {
        Position* move = master.GetBestMove();
        return move == nullptr ? -1 : move->x + 9 * move->y;
    }
    std::chrono::milliseconds budget{std::chrono::seconds(60)};
    struct SizedGrid {
        SizedGrid() { grid.NewGrid(9, 9); }
        GameEngine grid;
    } sized;
    GameEngine& grid = sized.grid;
    MasterAi master;
};

TEST(MasterThinkAheadTest, FindsOffTheThreadWhatItWouldFindAtOnce) {
    Game atOnce(20000);
    const int expected = atOnce.Move();
    Game ahead(20000);
    ahead.master.ThinkAhead();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ahead.master.MoveReady() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ahead.master.MoveReady());
    EXPECT_EQ(ahead.Move(), expected);
}

TEST(MasterThinkAheadTest, AThoughtForAnotherPositionIsNotPlayed) {
    Game ahead(20000);
    ahead.master.ThinkAhead();
    // The opponent's stone lands where the thought might have played.
    ahead.grid.SetGrid(4, 6, Tile::TYPE_CROSS);
    ahead.grid.SetGrid(4, 2, Tile::TYPE_CIRCLE);
    const int cell = ahead.Move();
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(ahead.grid.IsGridEmpty(cell % 9, cell / 9));
}

// The search could run for an hour: only its stop flag lets the engine go (a fault would show as
// the test's time-out).
TEST(MasterThinkAheadTest, DroppingTheEngineStopsItsSearch) {
    auto game = std::make_unique<Game>(0);
    game->budget = std::chrono::hours(1);
    game->master.ThinkAhead();
    EXPECT_FALSE(game->master.MoveReady());
    game.reset();
}

}  // namespace
}  // namespace noughts::ai
