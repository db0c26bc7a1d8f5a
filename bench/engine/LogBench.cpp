// The log's own cost, so that engine timings can be read without it: a typical decision line
// formatted and written to a capture, and the same call with the log muted.
#include <benchmark/benchmark.h>

#include "engine/services/Log.h"

namespace {

using noughts::engine::Log;
using noughts::engine::LogCapture;
using noughts::engine::Str;

void BM_Log_FormattedLineToCapture(benchmark::State& state) {
    Log::SetStderr(false);
    LogCapture capture;
    int cell = 40;
    for (auto _ : state) {
        Log::Info(Str("PlayStep winCell = ", cell, ", winSide = ", 2));
        if (capture.Lines().size() > 4096) {
            capture.Clear();
        }
    }
    Log::SetStderr(true);
}
BENCHMARK(BM_Log_FormattedLineToCapture);

void BM_Log_Muted(benchmark::State& state) {
    Log::SetEnabled(false);
    int cell = 40;
    for (auto _ : state) {
        if (Log::Enabled()) {
            Log::Info(Str("PlayStep winCell = ", cell, ", winSide = ", 2));
        }
        benchmark::DoNotOptimize(cell);
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_Log_Muted);

}  // namespace
