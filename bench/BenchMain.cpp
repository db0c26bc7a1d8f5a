// noughts_bench: the benchmarks (Google Benchmark's options), or with --signature first the
// behaviour signature of the engines (bench/ai/Signature.h).
#include <benchmark/benchmark.h>

#include <span>
#include <string_view>

#include "bench/ai/Signature.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--signature") {
        return noughts::ai::SignatureMain(std::span<char* const>(argv + 2, argv + argc));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
