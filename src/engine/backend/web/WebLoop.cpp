#include "engine/backend/web/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/WebProbe.h"
#include "engine/backend/web/WebStorage.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"

EM_JS(void, noughts_page_ended, (), {
    if (Module.noughtsEnded) Module.noughtsEnded();
});

namespace noughts::engine {
namespace {

// Longest time between two looks at the scene while nothing at all is scheduled.
constexpr double kLongestRest = 0.5;

struct LoopState {
    std::function<bool(SdlBackend&)> start;
    std::unique_ptr<SdlBackend> window;
    bool started = false;
    bool busy = true;  // the last frame left work for the next one
    uint64_t lastFrameAt = 0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void LogStorageProblem() {
    if (std::optional<std::string> problem = WebStorage::TakeProblem()) {
        Log::Error(Str("WebStorage: ", *problem, "; the game goes on, but may not keep its progress"));
    }
}

void End() {
    Log::Info("noughts: the game ended");
    Prefs::CloseDefault();
    WebStorage::Save();
    emscripten_cancel_main_loop();
    WebProbe::Attach(nullptr, nullptr);
    State().window.reset();
    noughts_page_ended();
}

// The frame this refresh should run, if any: its length in seconds.
std::optional<double> DueFrame(LoopState& s) {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (s.lastFrameAt == 0) {
        s.lastFrameAt = now;
        return 0.0;
    }
    const double elapsed = Seconds(now - s.lastFrameAt);
    if (!s.busy && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        // At rest: wait for an event or the next routine's deadline, which then counts in full.
        const Scene::Wake wake = Scene::NextWake();
        double rest = kLongestRest;
        if (wake.at) {
            rest = std::clamp(*wake.at - Time::time(), 0.0, kLongestRest);
        }
        if (!wake.nextFrame && elapsed < rest) {
            return std::nullopt;
        }
        s.lastFrameAt = now;
        return std::min(elapsed, rest + 0.1);
    }
    s.lastFrameAt = now;
    return std::min(elapsed, 0.1);  // a long stall (a hidden tab) is one slow frame, not a jump
}

void OneRefresh() {
    LoopState& s = State();
    if (!s.started) {
        if (!WebStorage::Ready()) {
            return;
        }
        s.started = true;
        s.window = std::make_unique<SdlBackend>();
        if (!s.start(*s.window)) {
            End();
            return;
        }
        WebProbe::Attach(s.window.get(), &s.busy);
        LogStorageProblem();
    }
    std::optional<double> dt = DueFrame(s);
    if (!dt) {
        return;
    }
    s.window->Frame(*dt);
    s.busy = Scene::NextWake().nextFrame || s.window->Busy();
    LogStorageProblem();
    if (Application::quitRequested()) {
        End();
    }
}

}  // namespace

void WebLoop::Run(std::function<bool(SdlBackend&)> start) {
    LoopState& s = State();
    s.start = std::move(start);
    // Every settings commit is written back to the browser's storage.
    Prefs::SetCommittedHandler([] { WebStorage::Save(); });
    // 0: at the display's refresh rate; false: returns to the caller, whose stack may then go.
    emscripten_set_main_loop(OneRefresh, 0, false);
}

}  // namespace noughts::engine
