#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "match/Define.h"
#include "match/Perft.h"

namespace noughts {
namespace {

// A 9x9 game with runs of five that nobody can win: the sides fill a pattern whose runs are at
// most two long, O on its O cells and X on its X cells in turn, so every late move also runs
// the early-draw test until it ends the match.
std::vector<std::pair<int32_t, int32_t>> DeadGame() {
    std::vector<int32_t> o;
    std::vector<int32_t> x;
    for (int32_t r = 0; r < 9; ++r) {
        for (int32_t c = 0; c < 9; ++c) {
            ((c + 2 * r) % 4 < 2 ? o : x).push_back(r * 9 + c);
        }
    }
    std::vector<std::pair<int32_t, int32_t>> moves;
    for (size_t i = 0; i < o.size(); ++i) {
        moves.emplace_back(Define::Pieces::O, o[i]);
        if (i < x.size()) {
            moves.emplace_back(Define::Pieces::X, x[i]);
        }
    }
    return moves;
}

void BM_DataBoardWholeGame9x9(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const DataLevel level(9, 5);
    const auto moves = DeadGame();
    DataBoard board;
    int64_t played = 0;
    for (auto _ : state) {
        board.StartGame(level);
        for (const auto& [side, cell] : moves) {
            board.PlayStep(side, cell);
            if (board.isEnd) {
                break;
            }
        }
        played = board.stepNum;
        benchmark::DoNotOptimize(board.winSide);
    }
    state.counters["moves"] = static_cast<double>(played);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_DataBoardWholeGame9x9);

void BM_Perft3x3(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Perft(3, 3, 9));
    }
}
BENCHMARK(BM_Perft3x3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace noughts
