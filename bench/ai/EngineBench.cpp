// Move times of the heuristic engines on fixed mid-game positions. Each benchmark is one
// GetBestMove: both evaluation boards rebuilt from the grid, the strategies asked in order, and
// the engine's own final choice. The log is muted except in the one benchmark that measures it.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIEasy.h"
#include "ai/AIEngine.h"
#include "ai/AIHard.h"
#include "ai/AIMedium.h"
#include "ai/AINightmare.h"
#include "ai/GameEngine.h"
#include "ai/Tile.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts {
namespace {

struct Setting {
    const char* name;
    int link;
    // Rows from the top: 'X' a cross, 'O' a circle, '.' empty. The side with fewer pieces moves,
    // the crosses when both have as many.
    std::vector<std::string> rows;
};

const std::vector<Setting>& Positions() {
    static const std::vector<Setting> positions = {
        {"mid1", 3, {"X.O", ".X.", "O.."}},
        {"mid2", 3, {"XO.", ".O.", "..X"}},
        {"mid1", 4, {".....", ".XO..", ".OX..", "...X.", "..O.."}},
        {"mid2", 4, {"..O..", ".XOX.", ".OXO.", "..X..", "O...."}},
        {"mid1", 4, {".......", "..O....", "..XOX..", "...XO..", "..O.X..", ".......", "......."}},
        {"mid2", 4, {".......", "...X...", "..OOX..", ".XXO...", "..OX...", "...O...", "......."}},
        {"mid1",
         5,
         {".........", ".........", ".........", "...OX....", "...XO....", "....XO...", ".........",
          ".........", "........."}},
        {"mid2",
         5,
         {".........", ".........", "....O....", "...XOX...", "..OXXO...", "...OXO...", "....X....",
          ".........", "........."}},
        {"mid3",
         5,
         {".........", "...O.....", "..XOX....", "..XOOX...", ".OXXOX...", "..OXOO...", "...XO.X..",
          "....O....", "........."}},
    };
    return positions;
}

using Factory = std::function<std::unique_ptr<AIEngine>(int n, int link, GameEngine& grid)>;

struct EngineKind {
    const char* name;
    Factory make;
};

template <typename E>
Factory FactoryOf() {
    return [](int n, int link, GameEngine& grid) { return std::make_unique<E>(n, n, link, grid); };
}

const std::vector<EngineKind>& Engines() {
    static const std::vector<EngineKind> engines = {
        {"easy", FactoryOf<AIEasy>()},
        {"medium", FactoryOf<AIMedium>()},
        {"hard", FactoryOf<AIHard>()},
        {"nightmare", FactoryOf<AINightmare>()},
    };
    return engines;
}

// The grid of a position and the side to move.
int Fill(GameEngine& grid, const Setting& s) {
    const int n = static_cast<int>(s.rows.size());
    grid.NewGrid(n, n);
    int crosses = 0;
    int circles = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const char c = s.rows[y][x];
            if (c == 'X') {
                grid.SetGrid(x, y, Tile::TYPE_CROSS);
                ++crosses;
            } else if (c == 'O') {
                grid.SetGrid(x, y, Tile::TYPE_CIRCLE);
                ++circles;
            }
        }
    }
    return circles < crosses ? Tile::TYPE_CIRCLE : Tile::TYPE_CROSS;
}

void RunMoves(benchmark::State& state, const EngineKind& kind, const Setting& setting) {
    engine::Random::Seed(7);
    GameEngine grid;
    const int side = Fill(grid, setting);
    const int n = grid.Width();
    std::unique_ptr<AIEngine> ai = kind.make(n, setting.link, grid);
    ai->m_RequestType = side;
    for (auto _ : state) {
        Position* move = ai->GetBestMove();
        benchmark::DoNotOptimize(move);
    }
}

void BM_Move(benchmark::State& state, const EngineKind* kind, const Setting* setting) {
    const bool logOn = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    RunMoves(state, *kind, *setting);
    engine::Log::SetEnabled(logOn);
}

// The same move with the log on, written to a capture only: the difference to the muted
// benchmark is the log's cost.
void BM_MoveLogged(benchmark::State& state, const EngineKind* kind, const Setting* setting) {
    engine::Log::SetEnabled(true);
    engine::Log::SetStderr(false);
    {
        engine::LogCapture capture;
        RunMoves(state, *kind, *setting);
        state.counters["lines"] = benchmark::Counter(static_cast<double>(capture.Lines().size()),
                                                     benchmark::Counter::kAvgIterations);
    }
    engine::Log::SetStderr(true);
}

int Register() {
    for (const EngineKind& kind : Engines()) {
        for (const Setting& setting : Positions()) {
            const int n = static_cast<int>(setting.rows.size());
            const std::string name = std::string("BM_Move/") + kind.name + "/" + std::to_string(n) +
                                     "x" + std::to_string(n) + "/" + std::to_string(setting.link) +
                                     "/" + setting.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Move, &kind, &setting);
        }
    }
    const Setting& big = Positions().back();
    benchmark::RegisterBenchmark("BM_MoveLogged/hard/9x9/5/mid3", BM_MoveLogged, &Engines()[2],
                                 &big);
    benchmark::RegisterBenchmark("BM_MoveLogged/easy/9x9/5/mid3", BM_MoveLogged, &Engines()[0],
                                 &big);
    return 0;
}

const int kRegistered = Register();

}  // namespace
}  // namespace noughts
