// One frame of a 9x9 match in progress against the computer, on the headless backend: the
// per-frame handlers (update and routines), the layout pass and the software render, each
// measured apart. The position is mid-match with O to move, the state a frame spends most of a
// match in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "ads/AdSdk.h"
#include "app/headless/Harness.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "match/DataBoard.h"
#include "ui/GameContrl.h"
#include "ui/UIGame.h"

namespace noughts {
namespace {

std::unique_ptr<app::Harness> StartMatch(const std::filesystem::path& onlineParams) {
    engine::Log::SetEnabled(false);
    engine::ResetSingletons();
    app::PlayOptions options = app::Harness::DefaultOptions();
    options.level = app::ParseLevelOption("9,5,2,2");
    options.onlineParams = onlineParams;
    {
        auto h = std::make_unique<app::Harness>(options);
        h->Advance(0.3);  // the match screen opens; the computer opens the first match
        for (int move = 0; move < 12; ++move) {
            h->Advance(0.6);  // the computer's move
            h->PlayAny();
        }
        h->Advance(onlineParams.empty() ? 0.6 : 3.0);  // ads: the providers are made, loaded
        return h;
    }
}

// The match of the benchmarks below, without ads or (`ads`) with the mediator configured: a
// banner and an interstitial each from two networks, the banner shown. One application lives in
// a process at a time, so asking for the other kind starts it anew.
std::unique_ptr<app::Harness> harness;

app::Harness& Match(bool ads) {
    static bool withAds = false;
    if (!harness || withAds != ads) {
        harness.reset();
        std::filesystem::path file;
        if (ads) {
            file = std::filesystem::temp_directory_path() / "noughts-bench-ads.json";
            std::ofstream(file)
                << R"({"ad_provider":"admob=1;fb=1","ad_opts":"banner_on=1;full_on=1",)"
                << R"("full_opts_extra":"times=1","banner_opts":"admob_b=1;fb_b=1",)"
                << R"("full_opts":"admob_f=1;fb_f=1",)"
                << R"("admob_ids":"admob_b=b;admob_f=f","fb_ids":"fb_b=b;fb_f=f"})";
        }
        harness = StartMatch(file);
        withAds = ads;
        // The application's process-wide state is made with the first harness, after this
        // file's statics, so it would be gone before they are: the harness goes first, at exit.
        static const bool closedAtExit = std::atexit([] { harness.reset(); }) == 0;
        (void)closedAtExit;
    }
    return *harness;
}

app::Harness& MatchInProgress() {
    return Match(false);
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

// The same frame with the board's cursor showing: the focus ring looked up and drawn as well.
void BM_MatchFrame9x9_SoftwareRenderWithCursor(benchmark::State& state) {
    app::Harness& h = MatchInProgress();
    h.PressKey(engine::KeyPress{engine::Key::Down});
    for (auto _ : state) {
        h.Backend().Render();
    }
    engine::Focus::PointerPressed(nullptr);  // the ring hidden again for what follows
}
BENCHMARK(BM_MatchFrame9x9_SoftwareRenderWithCursor)->Unit(benchmark::kMillisecond);

// With two providers loading: every frame has a load of each network under way.
void BM_MatchFrame9x9_UpdateWithAdsLoading(benchmark::State& state) {
    Match(true);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 20 == 0) {
            for (const auto& ad : AdSdk::Instance()->adList) {
                ad->RequestBanner();
                ad->RequestInterstitial();
            }
        }
        engine::Scene::Step(engine::Time::kFixedStep);
    }
}
BENCHMARK(BM_MatchFrame9x9_UpdateWithAdsLoading);

// Frames of a 9x9 match against the master engine while it searches its reply (off the frame,
// on its worker thread), headless (0) or in the window (1, drawn as a player's window is; with no
// display, run it under SDL_VIDEODRIVER=offscreen): each iteration is one reply, the player's
// move made and frames run (about 60 a second) until the reply lands. The slowest frame and the
// frames over 16.7 ms are the figures; the frame a reply lands in is counted with the others.
// The referee of the match on screen (the match session's own).
const DataBoard& Referee() {
    return GameContrl::gGameCtrl->uiGame->session.Board();
}

void BM_MatchFrame9x9_WhileMasterThinks(benchmark::State& state) {
    harness.reset();
    engine::Log::SetEnabled(false);
    engine::ResetSingletons();
    app::PlayOptions options = app::Harness::DefaultOptions();
    options.level = app::ParseLevelOption("9,5,4,2");
    app::HarnessSettings settings;
    if (state.range(0) == 1) {
        settings.window = engine::WindowGeometry{engine::SdlBackend::kDefaultWidth,
                                                 engine::SdlBackend::kDefaultHeight};
    }
    auto h = std::make_unique<app::Harness>(options, settings);
    if (settings.window && h->Window() == nullptr) {
        state.SkipWithError(("no window: " + h->OpenError()).c_str());
        return;
    }
    h->Advance(0.9);  // the screen opens and the computer opens the match
    double slowest = 0;
    int64_t over = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (Referee().isEnd) {
            // The master won: the next match, in which either side may open.
            h->Advance(1.0);
            h->Click("UITipGameScore/TryAgain");
            h->Advance(1.5);
        }
        if (!h->PlayAny()) {
            state.SkipWithError(("no move for the player: " + h->LastError()).c_str());
            break;
        }
        const int32_t reply = Referee().stepNum + 1;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Referee().stepNum < reply && !Referee().isEnd &&
               std::chrono::steady_clock::now() < until) {
            const auto start = std::chrono::steady_clock::now();
            h->Frames(1);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            slowest = std::max(slowest, ms);
            over += ms > 1000.0 / 60.0 ? 1 : 0;
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_over_16_7ms"] = static_cast<double>(over);
    state.counters["frames"] = static_cast<double>(frames);
    h.reset();
}
BENCHMARK(BM_MatchFrame9x9_WhileMasterThinks)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace noughts
