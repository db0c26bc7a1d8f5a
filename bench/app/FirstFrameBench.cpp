// The first finished frame, side by side: an empty SDL2 program (start SDL, a software renderer
// on a 720 x 1280 picture, one clear and present) and the game on the headless backend (data
// directory, log, seed, the whole scene built, one frame run and drawn). The game's first frame
// is to stay within 1.5 times the empty program's.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/Harness.h"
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

}  // namespace
}  // namespace noughts
