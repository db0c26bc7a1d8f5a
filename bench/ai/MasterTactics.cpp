// The master engine's tactics suite: positions with a known forced win (by fours, by threes and
// fours) and positions where only the moves listed hold (from games lost to strong engines,
// judged by a strong engine), on 7x7 to 9x9 with runs of 4 and 5. Each iteration thinks once on
// every position at the game's budget (150 ms); the figure is how many it solved.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterPlayer.h"

namespace noughts::ai::master {
namespace {

struct Tactic {
    const char* name;
    int size;
    int link;
    const char* moves;                         // x,y from the empty board, the first mover first
    std::vector<std::pair<int, int>> answers;  // any of them solves it
};

const std::vector<Tactic>& Suite() {
    static const std::vector<Tactic> suite = {
        {"holds 7x7 (not 1,3)", 7, 5, "3,3 2,2 3,2 3,1 3,4 3,5 4,3", {{5, 4}}},
        {"holds 9x9 (not 2,6)",
         9,
         5,
         "3,4 2,4 4,3 2,5 2,3 4,5 3,3 5,3 3,5 3,2 3,6 3,7 1,3 0,3 4,4 5,5",
         {{6, 4}}},
        {"holds 8x8 (not 7,3)",
         8,
         5,
         "4,4 3,3 3,2 4,3 3,4 2,4 4,2 2,3 5,3 2,2 2,5 1,3 0,3 3,5 4,6 2,1 2,0 3,1 5,4 4,1 6,4 7,4 "
         "5,1 5,2 6,3 1,1 0,1 1,4 1,0",
         {{6, 5}}},
        // A four forces the block, then the diagonal and the column make two fives.
        {"wins by fours 9x9",
         9,
         5,
         "3,3 1,6 2,4 2,6 3,4 4,6 3,5 0,7 5,4 4,7",
         {{4, 4}, {3, 6}, {3, 2}, {3, 1}}},
        // One stone makes two open threes.
        {"wins by threes 9x9", 9, 5, "3,3 0,7 4,3 8,7 5,5 0,8 5,6 8,8", {{5, 3}}},
        // The open three is stopped at an end next to it, not one step out.
        {"stops an open three 9x9", 9, 5, "4,3 3,4 4,5 4,4 0,0 5,4", {{2, 4}, {6, 4}}},
        // A run of four: the open two becomes an open three, which wins.
        {"wins by threes 7x7/4", 7, 4, "3,3 0,6 4,3 6,6 3,4 0,0", {{3, 2}, {3, 5}, {2, 3}, {5, 3}}},
    };
    return suite;
}

int Think(const Tactic& t) {
    MasterRules rules;
    rules.size = t.size;
    rules.link = t.link;
    MasterBoard board(rules);
    std::istringstream in(t.moves);
    int side = 1;
    for (std::string move; in >> move; side = Other(side)) {
        const auto comma = move.find(',');
        board.Play(std::stoi(move.substr(comma + 1)) * t.size + std::stoi(move.substr(0, comma)),
                   side);
    }
    board.SetToMove(side);
    MasterPlayer player(rules);
    MasterLimits limits;
    limits.budget = std::chrono::milliseconds(150);
    return player.Think(board, limits).cell;
}

void BM_MasterTactics(benchmark::State& state) {
    double solved = 0;
    std::string missed;
    for (auto _ : state) {
        missed.clear();
        for (const Tactic& t : Suite()) {
            const int cell = Think(t);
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
    state.counters["of"] = static_cast<double>(Suite().size());
}
BENCHMARK(BM_MasterTactics)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace noughts::ai::master
