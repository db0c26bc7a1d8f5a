/*
 * Drives the scene in fixed steps with no window, drawing into an SDL surface in memory. Click,
 * Back, PressKey and Hover each fill a FrameInput and hand it to Step, which delivers it during
 * the scene's input phase and deals with store retries, quitting and restarts once the frame is
 * over. Step only lays the canvases out; the surface is painted by Render, which Screenshot calls
 * before saving.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/backend/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/UiRenderer.h"

namespace noughts::engine {

HeadlessBackend::HeadlessBackend(std::optional<Vec2> pixels) {
    const Vec2 size = pixels.value_or(Canvas::kReferenceSize);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                              32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // Without a renderer ui_ stays empty: frames still run, Render does nothing and Screenshot
    // answers an error.
    if (renderer_ != nullptr) {
        ui_ = std::make_unique<UiRenderer>(renderer_);
    } else {
        Log::Error(Str("Headless: no software renderer: ", SDL_GetError()));
    }
    Device::SetMoveToBackHandler([] {
        Log::Info("Headless: moved to the background, which ends the run as on a desktop");
        Application::Quit();
    });
}

HeadlessBackend::~HeadlessBackend() {
    Device::SetMoveToBackHandler(nullptr);
    // Released in reverse order of creation: ui_ uses the renderer, and the renderer draws into
    // the surface.
    ui_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void HeadlessBackend::SetPaced(bool paced) {
    paced_ = paced;
    pacedFrames_ = 0;
    pacedStart_ = std::chrono::steady_clock::now();
}

void HeadlessBackend::Step(const FrameInput& in) {
    if (paced_) {
        ++pacedFrames_;
        // Each deadline counts from pacedStart_, not from the previous frame, so sleep errors do
        // not add up: frame 60 is due one second after the start. After a slow frame, the next
        // ones run without waiting until they catch up.
        std::this_thread::sleep_until(
            pacedStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(static_cast<double>(pacedFrames_) *
                                                            Time::kFixedStep)));
    }
    // Resumes before the frame, so the scene hears of it before the input arrives. Pointer motion
    // alone does not resume.
    if ((in.press || in.back || in.key) && Application::isPaused()) {
        Application::SetPaused(false);  // the player opens the application again
    }
    Scene::FrameHooks hooks;
    hooks.input = [&in] {
        if (in.back) {
            Input::PressBack();
        }
        if (in.pointer) {
            Input::MovePointer(in.pointer);
        }
        if (in.press) {
            Input::AddPress(*in.press);
            EventSystem::Click(*in.press);
        }
        if (in.key) {
            Input::AddKey(*in.key);
            Focus::HandleKey(*in.key);
        }
    };
    hooks.render = [this] {
        // The canvas takes the picture's shape every frame, as the window's does when drawn.
        if (surface_ != nullptr) {
            Canvas::FitAll(Canvas::ReferenceFor(surface_->w, surface_->h));
        }
        EventSystem::LayoutPass();
    };
    Scene::Step(Time::kFixedStep, hooks);
    Prefs::RetryDefault();  // a commit a busy store refused is tried again, never waited for
    // Checked after the frame, so the scene has seen the back press and a change it made to
    // quitOnBack during that frame already counts.
    if (in.back && Application::quitOnBack) {
        Application::Quit();
    }
    Application::RestartIfRequested();  // between frames: nothing of the old scene runs on
}

void HeadlessBackend::Frame() {
    Step(FrameInput{});
}

void HeadlessBackend::ClickAt(Vec2 canvasPoint) {
    // Skips the checks of PressPoint: the press goes to whatever lies at that point, if anything.
    FrameInput in;
    in.press = canvasPoint;
    Step(in);
}

std::optional<std::string> HeadlessBackend::Click(GameObject* view) {
    auto point = PressPoint(view);
    // A refused press returns here without running a frame, so game time does not move.
    if (auto* error = std::get_if<std::string>(&point)) {
        return *error;
    }
    FrameInput in;
    in.press = std::get<Vec2>(point);
    Step(in);
    return std::nullopt;
}

void HeadlessBackend::Back() {
    FrameInput in;
    in.back = true;
    Step(in);
}

void HeadlessBackend::PressKey(const KeyPress& press) {
    FrameInput in;
    in.key = press;
    Step(in);
}

std::optional<std::string> HeadlessBackend::Hover(GameObject* view) {
    auto point = HoverPoint(view);
    if (auto* error = std::get_if<std::string>(&point)) {
        return *error;
    }
    FrameInput in;
    in.pointer = std::get<Vec2>(point);
    Step(in);
    return std::nullopt;
}

void HeadlessBackend::Pause(double seconds) {
    Application::SetPaused(true);
    // The clock jumps between the two notifications and no frame runs, so components find the time
    // already passed when they hear of the return.
    Time::ShiftClock(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds)));
    Application::SetPaused(false);
}

void HeadlessBackend::Render() {
    if (ui_) {
        ui_->Render(true);
        // Flushes SDL's queued drawing, so surface_ holds the finished picture when Screenshot
        // saves it.
        SDL_RenderPresent(renderer_);
    }
}

std::optional<std::string> HeadlessBackend::Screenshot(const std::filesystem::path& png) {
    if (!ui_) {
        return "no renderer";
    }
    Render();
    return SavePng(surface_, png);
}

}  // namespace noughts::engine
