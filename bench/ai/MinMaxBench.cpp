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

const std::vector<BenchPosition>& Positions() {
    static const std::vector<BenchPosition> positions = {
        {"mid1", 4, {".....", ".OX..", "..OX.", ".XO..", "....."}},
        {"mid2", 4, {"..O..", ".XOX.", ".OXO.", "..X..", "O...."}},
        {"mid1", 4, {".......", "..O....", "..XOX..", "...XO..", "..O.X..", ".......", "......."}},
        {"mid2", 4, {".......", "...X...", "..OOX..", ".XXO...", "..OX...", "...O...", "......."}},
        {"mid1",
         5,
         {"........", "........", "...OX...", "..XOO...", "...XO...", "...X....", "........",
          "........"}},
        {"mid2",
         5,
         {"........", "..O.....", "..XOX...", "..XOO...", ".OXXO...", "...XO...", "..X.....",
          "........"}},
        {"mid1",
         5,
         {".........", ".........", ".........", "...OX....", "...XO....", "....XO...", ".........",
          ".........", "........."}},
        {"mid2",
         5,
         {".........", ".........", "....O....", "...XOX...", "..OXXO...", "...OXO...", "....X....",
          ".........", "........."}},
        // The circles hold four of the fifth column; the crosses must block at its foot.
        {"mid3",
         5,
         {".........", "...O.....", "..XOX....", "..XOOX...", ".OXXOX...", "..OXOO...", "...XO.X..",
          ".....O...", "........."}},
        // The crosses make an open four on the fifth row and win with the next move.
        {"win2",
         5,
         {".........", ".........", "...O.....", "....O....", "..XXX....", "...O.....", ".....O...",
          ".........", "........."}},
    };
    return positions;
}

void BM_Move(benchmark::State& state, const BenchPosition* position) {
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

[[maybe_unused]] const bool kRegistered = [] {
    for (const BenchPosition& p : Positions()) {
        const std::string name = MoveBenchName("minmax", p);
        benchmark::RegisterBenchmark(name.c_str(), BM_Move, &p)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace noughts::ai
