// The master engine behind the engines' face, thinking ahead on its worker thread: what it finds
// there is what it would have found at once, a thought for a position since changed is not
// played, and an engine dropped while it thinks stops at once.
#include "ai/master/MasterAi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <tuple>

#include "ai/Engine.h"

namespace noughts::ai {
namespace {

// Stopped by nodes (when above 0): the same move however the threads are scheduled.
struct Game {
    explicit Game(uint64_t nodes) {
        limits.budget = std::chrono::seconds(60);
        limits.maxNodes = nodes;
        position.size = 9;
        position.link = 5;
        position.cells.assign(81, Side::None);
        for (auto [x, y, side] : {std::tuple{4, 4, Side::X},
                                  {3, 4, Side::O},
                                  {4, 3, Side::X},
                                  {5, 5, Side::O},
                                  {4, 5, Side::X}}) {
            Put(x, y, side);
        }
        position.toMove = Side::O;
    }
    void Put(int x, int y, Side side) { position.cells[static_cast<size_t>(x + 9 * y)] = side; }
    int Move() { return master.Move(position, limits); }
    EnginePosition position;
    EngineLimits limits;
    MasterAi master;
};

TEST(MasterThinkAheadTest, FindsOffTheThreadWhatItWouldFindAtOnce) {
    Game atOnce(20000);
    const int expected = atOnce.Move();
    Game ahead(20000);
    ahead.master.ThinkAhead(ahead.position, ahead.limits);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ahead.master.MoveReady() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ahead.master.MoveReady());
    EXPECT_EQ(ahead.Move(), expected);
}

TEST(MasterThinkAheadTest, AThoughtForAnotherPositionIsNotPlayed) {
    Game ahead(20000);
    ahead.master.ThinkAhead(ahead.position, ahead.limits);
    // The opponent's stone lands where the thought might have played.
    ahead.Put(4, 6, Side::X);
    ahead.Put(4, 2, Side::O);
    const int cell = ahead.Move();
    ASSERT_GE(cell, 0);
    EXPECT_EQ(ahead.position.cells[static_cast<size_t>(cell)], Side::None);
}

// The search could run for an hour: only its stop flag lets the engine go (a fault would show as
// the test's time-out).
TEST(MasterThinkAheadTest, DroppingTheEngineStopsItsSearch) {
    auto game = std::make_unique<Game>(0);
    game->limits.budget = std::chrono::hours(1);
    game->master.ThinkAhead(game->position, game->limits);
    EXPECT_FALSE(game->master.MoveReady());
    game.reset();
}

}  // namespace
}  // namespace noughts::ai
