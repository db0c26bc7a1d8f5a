#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/backend/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

namespace noughts::engine {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    Device::SetMoveToBackHandler(nullptr);
    Device::SetOpenUrlHandler(nullptr);
    ui_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    Audio::Close();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

std::optional<std::string> SdlBackend::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Str("SDL video did not start: ", SDL_GetError());
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return Str("no window: ", SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The views are drawn by SDL's software renderer, as on the headless backend, straight into
    // the window's own framebuffer: a whole board is a few milliseconds of blits, and leaving the
    // GPU stack unloaded keeps the window small (on a machine without a GPU, the GL fallback and
    // its shader compiler alone take about 90 MB). Frames are paced by the loop, not by vsync.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer_ == nullptr) {
        return Str("no renderer: ", SDL_GetError());
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The software renderer reports vsync without waiting for it: the loop paces itself.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        Log::Info(Str("SdlBackend: renderer ", info.name, vsync_ ? " with vsync" : ""));
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    ui_ = std::make_unique<UiRenderer>(renderer_);
    Audio::Open();
    Device::SetMoveToBackHandler([this] { SDL_MinimizeWindow(window_); });
    Device::SetOpenUrlHandler([](const std::string& url) {
        bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
        return web && SDL_OpenURL(url.c_str()) == 0;
    });
    return std::nullopt;
}

Vec2 SdlBackend::WindowToCanvas(float x, float y) const {
    int ww = 1;
    int wh = 1;
    int pw = 1;
    int ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    Vec2 pixel{x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
               y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
    return ui_->viewport().PixelToCanvas(pixel);
}

void SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                Input::PressBack();
                if (Application::quitOnBack) {
                    Application::Quit();
                }
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p =
                    WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                Input::AddPress(p);
                EventSystem::PointerDown(p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                EventSystem::PointerUp(
                    WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            int ww = 1;
            int wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            Vec2 p = WindowToCanvas(e.tfinger.x * static_cast<float>(ww),
                                    e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) {
                Input::AddPress(p);
                EventSystem::PointerDown(p);
            } else {
                EventSystem::PointerUp(p);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Application::SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlBackend::Frame(double deltaSeconds) {
    Scene::FrameHooks hooks;
    hooks.input = [this] {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            Handle(e);
        }
    };
    hooks.render = [this] {
        ui_->Render();
        SDL_RenderPresent(renderer_);
    };
    Scene::Step(deltaSeconds, hooks);
}

void SdlBackend::Run() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    while (!Application::quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = first ? 0.0 : static_cast<double>(now - last) / static_cast<double>(freq);
        first = false;
        last = now;
        // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump.
        Frame(std::min(dt, 0.1));
        if (!vsync_ || Application::isPaused()) {
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            double wait = (Application::isPaused() ? 0.05 : 1.0 / 60) - spent;
            if (wait > 0) {
                SDL_Delay(static_cast<Uint32>(wait * 1000));
            }
        }
    }
}

}  // namespace noughts::engine
