// The first finished frame, side by side: an empty SDL2 program and the game on the headless
// backend (data directory, log, seed, the whole scene built, one frame run and drawn). The
// game's first frame is to stay within 1.5 times the empty program's. The empty program comes
// in two forms: drawing into a picture like the headless backend (no video start-up), and the
// usual one with SDL's video started, a window and a software renderer (on the offscreen driver
// when SDL_VIDEODRIVER is not set).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/headless/Harness.h"
#include "engine/core/Singleton.h"
#include "engine/services/Log.h"

namespace noughts {
namespace {

void BM_FirstFrame_EmptySdlProgram(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        benchmark::DoNotOptimize(target->pixels);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
        SDL_Quit();
    }
}
BENCHMARK(BM_FirstFrame_EmptySdlProgram)->Unit(benchmark::kMillisecond);

void BM_FirstFrame_EmptySdlWindowProgram(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);  // no GPU library for a software window
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_Window* w = SDL_CreateWindow("empty", 0, 0, 720, 1280, 0);
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        SDL_Quit();
    }
}
BENCHMARK(BM_FirstFrame_EmptySdlWindowProgram)->Unit(benchmark::kMillisecond);

void BM_FirstFrame_GameHeadless(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        auto h = std::make_unique<app::Harness>();
        h->Frames(1);
        h->Backend().Render();
        state.PauseTiming();
        h.reset();
        engine::ResetSingletons();
        state.ResumeTiming();
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_FirstFrame_GameHeadless)->Unit(benchmark::kMillisecond);

// Pictures are drawn once per process, so after its first iteration the benchmark above sees a
// warm start. The two below start fresh processes instead, the empty program and the game's first
// frame side by side, both paying their own start-up and linking.
void RunProcess(benchmark::State& state, const char* name) {
    const std::string path =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError(("cannot start " + path).c_str());
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((path + " failed").c_str());
            break;
        }
    }
}

void BM_FirstFrame_EmptySdlProcess(benchmark::State& state) {
    RunProcess(state, "noughts_empty_frame");
}
BENCHMARK(BM_FirstFrame_EmptySdlProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstFrame_GameProcess(benchmark::State& state) {
    RunProcess(state, "noughts_game_frame");
}
BENCHMARK(BM_FirstFrame_GameProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of the above before anything is drawn: data directory, settings store, scene built,
// one frame run.
void BM_FirstFrame_GameHeadlessWithoutDrawing(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        auto h = std::make_unique<app::Harness>();
        h->Frames(1);
        state.PauseTiming();
        h.reset();
        engine::ResetSingletons();
        state.ResumeTiming();
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_FirstFrame_GameHeadlessWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace noughts
