// The master engine's move at the game's budget (150 ms) on one mid-game position per setting:
// the time the move takes, the nodes searched per second and the depth completed (for the
// solved 3x3 board, the empty cells it proves). Each iteration is one whole move with a fresh
// search table; the solver's table is shared, as in a game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterPlayer.h"
#include "bench/ai/BenchPosition.h"

namespace noughts::ai::master {
namespace {

const std::vector<BenchPosition>& Positions() {
    static const std::vector<BenchPosition> positions = {
        {"open", 3, {"...", ".X.", "..."}},
        {"quiet", 4, {".....", ".X...", "..O..", ".....", "....."}},
        {"quiet", 4, {".......", ".......", "..O....", "...X...", "....O..", ".......", "......."}},
        {"mid2",
         5,
         {".........", ".........", "....O....", "...XOX...", "..OXXO...", "...OXO...", "....X....",
          ".........", "........."}},
    };
    return positions;
}

MasterBoard BoardOf(const BenchPosition& position) {
    MasterRules rules;
    rules.size = position.Size();
    rules.link = position.link;
    MasterBoard board(rules);
    int crosses = 0;
    int circles = 0;
    for (int y = 0; y < position.Size(); ++y) {
        for (int x = 0; x < position.Size(); ++x) {
            const char c = position.rows[y][x];
            if (c == 'X' || c == 'O') {
                board.Play(y * rules.size + x, c == 'X' ? Side::X : Side::O);
                ++(c == 'X' ? crosses : circles);
            }
        }
    }
    board.SetToMove(circles < crosses ? Side::O : Side::X);
    return board;
}

void BM_MasterMove(benchmark::State& state, const BenchPosition* position) {
    MasterBoard board = BoardOf(*position);
    MasterLimits limits;
    limits.budget = std::chrono::milliseconds(150);
    double nodes = 0;
    double depth = 0;
    for (auto _ : state) {
        MasterPlayer player(board.Rules());
        const MasterThought thought = player.Think(board, limits);
        benchmark::DoNotOptimize(thought.cell);
        nodes += static_cast<double>(thought.nodes);
        depth += thought.depth;
    }
    state.counters["nodes_per_s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
    state.counters["depth"] = benchmark::Counter(depth, benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = benchmark::Counter(nodes, benchmark::Counter::kAvgIterations);
}

int Register() {
    for (const BenchPosition& position : Positions()) {
        const std::string name = "BM_MasterMove/" + std::to_string(position.Size()) + "x" +
                                 std::to_string(position.Size()) + "/" +
                                 std::to_string(position.link) + "/" + position.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_MasterMove, &position)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    }
    return 0;
}

const int kRegistered = Register();

}  // namespace
}  // namespace noughts::ai::master
