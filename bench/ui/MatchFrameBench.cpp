// One frame of a 9x9 match in progress against the computer, on the headless backend: the
// per-frame handlers (update and routines), the layout pass and the software render, each
// measured apart. The position is mid-match with O to move, the state a frame spends most of a
// match in.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"

namespace noughts {
namespace {

app::Harness& MatchInProgress() {
    static std::unique_ptr<app::Harness> harness = [] {
        engine::Log::SetEnabled(false);
        engine::ResetSingletons();
        app::PlayOptions options = app::Harness::DefaultOptions();
        options.level = app::ParseLevelOption("9,5,2,2");
        auto h = std::make_unique<app::Harness>(options);
        h->Advance(0.3);  // the match screen opens; the computer opens the first match
        for (int move = 0; move < 12; ++move) {
            h->Advance(0.6);  // the computer's move
            h->PlayAny();
        }
        h->Advance(0.6);
        return h;
    }();
    return *harness;
}

void BM_MatchFrame9x9_Update(benchmark::State& state) {
    MatchInProgress();
    for (auto _ : state) {
        engine::Scene::Step(engine::Time::kFixedStep);
    }
}
BENCHMARK(BM_MatchFrame9x9_Update);

void BM_MatchFrame9x9_Layout(benchmark::State& state) {
    MatchInProgress();
    for (auto _ : state) {
        engine::EventSystem::LayoutPass();
    }
}
BENCHMARK(BM_MatchFrame9x9_Layout);

void BM_MatchFrame9x9_SoftwareRender(benchmark::State& state) {
    app::Harness& h = MatchInProgress();
    for (auto _ : state) {
        h.Backend().Render();
    }
}
BENCHMARK(BM_MatchFrame9x9_SoftwareRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace noughts
