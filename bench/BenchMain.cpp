// noughts_bench: the benchmarks (Google Benchmark's options), or with --signature first the
// behaviour signature of the engines (bench/ai/Signature.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>
#include <string_view>

#include "bench/ai/Signature.h"

int main(int argc, char** argv) {
    // The flag counts only as the first argument. Skipping two entries drops the program name and
    // the flag, so SignatureMain sees only its own options.
    if (argc > 1 && std::string_view(argv[1]) == "--signature") {
        return noughts::ai::SignatureMain(std::span<char* const>(argv + 2, argv + argc));
    }
    // This scan has to come before Initialize, because the library answers --help by printing its
    // own options and exiting.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::printf(
                "noughts_bench --signature [--verbose] [--check FILE | --update FILE]\n"
                "  the engines' behaviour signature instead of the benchmarks\n\n");
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
