#include "engine/backend/web/WebLoop.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/WebProbe.h"
#include "engine/backend/web/WebStorage.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/WorkerJobs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Audio.h"

// The loop's scheduler: one frame at the next display refresh when something asked for one (a
// timeout first when that is later), none at all otherwise. Whatever can change what the game
// shows wakes it: input on the page, a resize, the page shown or hidden, focus, and the
// browser's callbacks (storage, fetch) through Module.noughtsWake. A hidden page gets no
// display refreshes: its frames run from a zero timeout instead, until it has paused.
EM_JS(void, noughts_loop_install, (), {
    var loop = {frame: 0, timer: 0};
    Module.noughtsLoop = loop;
    var run = function() {
        loop.frame = 0;
        _noughts_loop_frame();
    };
    var wake = function() {
        if (loop.timer) {
            clearTimeout(loop.timer);
            loop.timer = 0;
        }
        if (loop.frame) return;
        if (document.hidden) {
            loop.frame = setTimeout(run, 0);
        } else {
            loop.frame = requestAnimationFrame(run);
        }
    };
    loop.wake = wake;
    Module.noughtsWake = wake;
    ["mousedown", "mouseup", "mousemove", "mouseleave", "touchstart", "touchmove", "touchend",
     "touchcancel", "keydown", "keyup", "wheel", "focus", "blur", "resize"].forEach(function(type) {
        window.addEventListener(type, wake, {capture: true, passive: true});
    });
    document.addEventListener("visibilitychange", wake);
    wake();
});

// After a frame: `ms` < 0 rests until something wakes the loop, 0 asks for the next refresh,
// more waits that long first.
EM_JS(void, noughts_loop_next, (double ms), {
    var loop = Module.noughtsLoop;
    if (ms === 0) {
        loop.wake();
    } else if (ms > 0) {
        loop.timer = setTimeout(loop.wake, ms);
    }
});

EM_JS(int, noughts_page_hidden, (), { return document.hidden ? 1 : 0; });

// The browser's audio mixing silence still costs the page a few percent of a core: while
// nothing plays it is suspended, and resumed once something does. Browsers let a page's audio
// start only once the player has touched it (sticky activation): before that it waits.
EM_JS(void, noughts_audio_needed, (int needed), {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    var touched = Module.noughtsAudioSuspended ||
                  (navigator.userActivation && navigator.userActivation.hasBeenActive);
    if (!needed && ctx.state === "running") {
        Module.noughtsAudioSuspended = true;
        ctx.suspend();
    } else if (needed && touched && ctx.state === "suspended") {
        ctx.resume();
    }
});

EM_JS(void, noughts_page_ended, (), {
    if (Module.noughtsEnded) Module.noughtsEnded();
});

namespace noughts::engine {
namespace {

// Longest time between two looks at the scene while nothing at all is scheduled (the desktop's).
constexpr double kLongestRest = 0.5;

struct LoopState {
    std::function<bool(SdlBackend&)> start;
    std::unique_ptr<SdlBackend> window;
    bool started = false;
    bool ended = false;
    bool busy = true;    // the last frame left work for the next one
    double rested = 0;   // the rest planned after the last frame, in seconds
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
    LoopState& s = State();
    Log::Info("noughts: the game ended");
    Prefs::CloseDefault();
    WebStorage::Save();
    s.ended = true;
    WebProbe::Attach(nullptr, nullptr);
    s.window.reset();
    noughts_page_ended();
}

// This frame's length: the time since the last one, a rest the loop chose counting in full,
// a longer stall (a hidden page, a busy browser) as one slow frame, not a jump.
double FrameLength(LoopState& s) {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = s.lastFrameAt == 0 ? 0.0 : Seconds(now - s.lastFrameAt);
    s.lastFrameAt = now;
    return std::min(dt, s.rested + 0.1);
}

// How long the loop may rest after this frame (negative: until woken).
double Rest(const LoopState& s) {
    if (noughts_page_hidden() != 0 && Application::isPaused()) {
        return -1;  // paused as a minimised window is; being shown wakes it
    }
    const Scene::Wake wake = Scene::NextWake();
    if (s.busy || wake.nextFrame || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        return 0;
    }
    double rest = kLongestRest;
    if (wake.at) {
        rest = std::clamp(*wake.at - Time::time(), 0.0, kLongestRest);
    }
    return rest;
}

void OneFrame() {
    LoopState& s = State();
    if (s.ended) {
        return;
    }
    if (!s.started) {
        if (!WebStorage::Ready()) {
            return;  // the storage wakes the loop once it is read in
        }
        s.started = true;
        s.window = std::make_unique<SdlBackend>();
        if (!s.start(*s.window)) {
            End();
            return;
        }
        WebProbe::Attach(s.window.get(), &s.busy);
        LogStorageProblem();
        if (noughts_page_hidden() != 0) {
            Application::SetPaused(true);  // opened behind another tab: minimised until shown
        }
    }
    if (WebStorage::Released()) {
        return;  // another tab plays now; this one rests for good
    }
    Time::SetStepped(false);
    s.window->Frame(FrameLength(s));
    s.busy = Scene::NextWake().nextFrame || s.window->Busy();
    if (Audio::IsOpen()) {
        noughts_audio_needed(Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0 ? 1 : 0);
    }
    LogStorageProblem();
    if (Application::quitRequested()) {
        End();
        return;
    }
    const double rest = Rest(s);
    s.rested = std::max(rest, 0.0);
    noughts_loop_next(rest <= 0 ? rest : std::ceil(rest * 1000));
}

}  // namespace

void WebLoop::Run(std::function<bool(SdlBackend&)> start) {
    LoopState& s = State();
    s.start = std::move(start);
    // Every settings commit is written back to the browser's storage.
    Prefs::SetCommittedHandler([] { WebStorage::Save(); });
    // The page's own loop returns to the browser between frames, so a worker's answers arrive.
    WorkerJobs::UseWorkers(true);
    noughts_loop_install();
}

}  // namespace noughts::engine

extern "C" EMSCRIPTEN_KEEPALIVE void noughts_loop_frame() {
    noughts::engine::OneFrame();
}
