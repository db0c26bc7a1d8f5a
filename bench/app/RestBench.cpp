// The window at rest: five seconds of the real loop on a still menu, a still match and a still
// dialog over a match (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), reporting
// the frames drawn in those seconds and the CPU time the process used.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "app/headless/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/services/Log.h"

namespace noughts {
namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

void RestOn(benchmark::State& state, const char* level, const char* open) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        app::PlayOptions o = app::Harness::DefaultOptions();
        if (level != nullptr) {
            o.level = app::ParseLevelOption(level);
        }
        app::HarnessSettings settings;
        settings.window = engine::WindowGeometry{450, 800};
        settings.paced = true;  // the real clock, as a player's window runs
        auto h = std::make_unique<app::Harness>(o, settings);
        if (h->Window() == nullptr) {
            state.SkipWithError("no window");
            break;
        }
        h->Advance(1.0);
        if (open != nullptr && !h->Click(open)) {
            state.SkipWithError("the dialog did not open");
            break;
        }
        h->Advance(2.0);  // the opening animation, and the computer's move, are over
        int64_t drawn = h->Window()->framesDrawn();
        double cpu = CpuSeconds();
        h->Window()->Run(5.0);
        state.counters["frames_drawn"] = static_cast<double>(h->Window()->framesDrawn() - drawn);
        state.counters["cpu_seconds"] = CpuSeconds() - cpu;
        state.counters["cpu_percent_of_a_core"] = (CpuSeconds() - cpu) / 5.0 * 100;
        state.PauseTiming();
        h.reset();
        engine::ResetSingletons();
        state.ResumeTiming();
    }
    engine::Log::SetEnabled(true);
}

void BM_Rest_Menu(benchmark::State& state) {
    RestOn(state, nullptr, nullptr);
}
void BM_Rest_Match(benchmark::State& state) {
    RestOn(state, "5,4,1,2", nullptr);
}
void BM_Rest_DialogOverMatch(benchmark::State& state) {
    RestOn(state, "5,4,1,2", "UIGame/Options");
}
BENCHMARK(BM_Rest_Menu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Rest_Match)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Rest_DialogOverMatch)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace noughts
