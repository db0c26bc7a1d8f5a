// The master engine's tactics suite (tests/ai/master/MasterTacticSuite.h): positions with a
// known forced win, by fours or by threes and fours, and positions where only the moves listed
// hold, on 7x7 to 9x9 with runs of 4 and 5. Each iteration thinks once on every position at the
// budget given (100 ms, as an optimised build on this machine's class plays; 150 ms, the game's
// own budget); the figure is how many it solved, and the label names those it missed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterPlayer.h"
#include "tests/ai/master/MasterTacticSuite.h"

namespace noughts::ai::master {
namespace {

using testing::TacticPosition;

int Think(const TacticPosition& t, std::chrono::milliseconds budget) {
    MasterBoard board = testing::TacticBoard(t);
    MasterPlayer player(board.Rules());
    MasterLimits limits;
    limits.budget = budget;
    return player.Think(board, limits).cell;
}

void BM_MasterTactics(benchmark::State& state) {
    const std::chrono::milliseconds budget(state.range(0));
    const auto& suite = testing::TacticSuite();
    double solved = 0;
    std::string missed;
    for (auto _ : state) {
        missed.clear();
        for (const TacticPosition& t : suite) {
            const int cell = Think(t, budget);
            const std::pair<int, int> played{cell % t.size, cell / t.size};
            if (std::find(t.answers.begin(), t.answers.end(), played) != t.answers.end()) {
                ++solved;
            } else {
                missed += std::string(missed.empty() ? "missed: " : "; ") + t.name + " played " +
                          std::to_string(played.first) + "," + std::to_string(played.second);
            }
        }
    }
    state.SetLabel(missed);
    state.counters["solved"] = benchmark::Counter(solved, benchmark::Counter::kAvgIterations);
    state.counters["of"] = static_cast<double>(suite.size());
}
BENCHMARK(BM_MasterTactics)
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace noughts::ai::master
