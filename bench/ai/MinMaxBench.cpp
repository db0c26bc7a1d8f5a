// Moves of the search engine on fixed positions. Each benchmark is one GetBestMove: both boards
// rebuilt, the depth-4 search, the choice among the root's children (and the fallback when the
// search proposes nothing). The "nodes" counter is the number of search nodes per move.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "ai/GameEngine.h"
#include "ai/Tile.h"
#include "ai/minmax/MinMaxAi.h"
#include "ai/minmax/MinMaxStrategy.h"
#include "bench/ai/BenchPosition.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

void BM_MinMaxMove(benchmark::State& state, const BenchPosition* position) {
    engine::Log::SetEnabled(false);
    engine::Random::Seed(7);
    GameEngine grid;
    FillGrid(grid, *position);
    MinMaxAi engine(position->Size(), position->Size(), position->link, grid);
    const auto* strategy = dynamic_cast<const MinMaxStrategy*>(engine.Strategies().front().get());
    long long nodes = 0;
    long long before = 0;
    for (auto _ : state) {
        engine.m_RequestType = Tile::TYPE_CROSS;
        benchmark::DoNotOptimize(engine.GetBestMove());
        const long long now = strategy->Search()->NodesSearched();
        nodes += now - before;
        before = now;
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}

[[maybe_unused]] const bool kMinMaxRegistered = [] {
    for (const BenchPosition& p : BenchPositions()) {
        const std::string name = MoveBenchName("minmax", p);
        benchmark::RegisterBenchmark(name.c_str(), BM_MinMaxMove, &p)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace noughts::ai
