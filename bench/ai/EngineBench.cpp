// Move times of the heuristic engines on fixed mid-game positions. Each benchmark is one
// GetBestMove: both evaluation boards rebuilt from the grid, the strategies asked in order, and
// the engine's own final choice. The log is muted except in the one benchmark that measures it.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ai/AIEngine.h"
#include "ai/EngineRegistry.h"
#include "ai/GameEngine.h"
#include "ai/Tile.h"
#include "bench/ai/BenchPosition.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

// The difficulty engines: the registry's first four.
std::span<const EngineEntry> Engines() {
    return ai::Engines().first(4);
}

// The grid of a position and the side to move.
void RunMoves(benchmark::State& state, const EngineEntry& kind, const BenchPosition& setting) {
    engine::Random::Seed(7);
    GameEngine grid;
    const int side = FillGrid(grid, setting);
    const int n = grid.Width();
    std::unique_ptr<AIEngine> ai = kind.make(n, n, setting.link, grid, {});
    ai->m_RequestType = side;
    for (auto _ : state) {
        Position* move = ai->GetBestMove();
        benchmark::DoNotOptimize(move);
    }
}

void BM_Move(benchmark::State& state, const EngineEntry* kind, const BenchPosition* setting) {
    const bool logOn = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    RunMoves(state, *kind, *setting);
    engine::Log::SetEnabled(logOn);
}

// The same move with the log on, written to a capture only: the difference to the muted
// benchmark is the log's cost.
void BM_MoveLogged(benchmark::State& state, const EngineEntry* kind, const BenchPosition* setting) {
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
    for (const EngineEntry& kind : Engines()) {
        for (const BenchPosition& setting : BenchPositions()) {
            const std::string name = MoveBenchName(kind.name, setting);
            benchmark::RegisterBenchmark(name.c_str(), BM_Move, &kind, &setting);
        }
    }
    const BenchPosition& big = BenchPositionNamed("9x9/5/mid3");
    benchmark::RegisterBenchmark("BM_MoveLogged/hard/9x9/5/mid3", BM_MoveLogged, &Engines()[2],
                                 &big);
    benchmark::RegisterBenchmark("BM_MoveLogged/easy/9x9/5/mid3", BM_MoveLogged, &Engines()[0],
                                 &big);
    return 0;
}

const int kRegistered = Register();

}  // namespace
}  // namespace noughts::ai
