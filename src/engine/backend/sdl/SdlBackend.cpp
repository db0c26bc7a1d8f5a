#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Audio.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/UiRenderer.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebCanvas.h"
#endif

namespace noughts::engine {
namespace {

// Longest rest between two looks at the scene when nothing at all is scheduled.
constexpr double kLongestRest = 0.5;

#ifdef __EMSCRIPTEN__
// In the browser SDL would keep the window's framebuffer at the canvas's CSS size under
// high-DPI too: there the window's points are the canvas's device pixels instead (FollowCanvas).
constexpr Uint32 kHighDpi = 0;
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
constexpr Uint32 kHighDpi = SDL_WINDOW_ALLOW_HIGHDPI;
#endif

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// 9:16 at the default size, or smaller to fit the display's usable height, never below the
// minimum.
WindowGeometry DefaultGeometry() {
    int h = SdlBackend::kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = std::min(h, usable.h * 9 / 10);
    }
    h = std::max(h, SdlBackend::kMinHeight);
    int w = std::max(h * 9 / 16, SdlBackend::kMinWidth);
    return {w, h};
}

// A remembered place is used only while some display still shows most of its title bar.
bool OnSomeDisplay(const WindowGeometry& g) {
    int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayUsableBounds(i, &b) == 0 && g.x >= b.x - g.width / 2 &&
            g.x + g.width / 2 <= b.x + b.w && g.y >= b.y && g.y + 40 <= b.y + b.h) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    return Open(title, WindowGeometry{width, height});
}

void SdlBackend::SetIdentity(std::string windowClass, std::shared_ptr<Picture> icon) {
    windowClass_ = std::move(windowClass);
    icon_ = std::move(icon);
}

std::optional<std::string> SdlBackend::Open(const std::string& title,
                                            std::optional<WindowGeometry> geometry) {
    if (!windowClass_.empty()) {
        // SDL's X11 and Wayland drivers read the class from the environment, not from hints.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass_.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass_.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Str("SDL video did not start: ", SDL_GetError());
    }
    videoStarted_ = true;
    // Without an explicit driver SDL falls back to an invisible one when no display answers (a
    // DISPLAY naming a dead X server): a window nobody sees is no window.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string_view current =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((asked == nullptr || *asked == '\0') && (current == "offscreen" || current == "dummy")) {
        return Str("no display answered (SDL fell back to its ", current, " driver)");
    }
    WindowGeometry g = geometry ? *geometry : DefaultGeometry();
    if (!kInBrowser) {  // a page's canvas is the size the page gives it
        g.width = std::max(g.width, kMinWidth);
        g.height = std::max(g.height, kMinHeight);
    }
    if (g.placed && !OnSomeDisplay(g)) {
        g.placed = false;
    }
    int x = g.placed ? g.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = g.placed ? g.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ =
        SDL_CreateWindow(title.c_str(), x, y, g.width, g.height, SDL_WINDOW_RESIZABLE | kHighDpi);
    if (window_ == nullptr) {
        return Str("no window: ", SDL_GetError());
    }
    if (icon_ != nullptr) {
        SDL_SetWindowIcon(window_, icon_->surface());
    }
    if (kInBrowser) {
        FollowCanvas();
    } else {
        // Below this the canvas's texts would be too small to read.
        SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    }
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
    // Drivers without a window system to wait on (offscreen, dummy) deliver no outside events,
    // and SDL would look for them every millisecond while "waiting": there the loop just sleeps.
    std::string_view driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    eventsWake_ = driver != "offscreen" && driver != "dummy";
    ui_ = std::make_unique<UiRenderer>(renderer_);
    Audio::Open();
    if (kInBrowser) {
        // A page has no background to go to and cannot close itself: the game stays, on the
        // screen under the prompt that asked. No store application opens store pages here.
        Device::SetMoveToBackHandler([] {
            Log::Info("SdlBackend: a page has no background to go to; the game stays open");
        });
        Device::SetOpensStorePages(false);
    } else {
        Device::SetMoveToBackHandler([] {
            Log::Info(
                "SdlBackend: moved to the background, which on a desktop ends the application");
            Application::Quit();
        });
    }
    Device::SetOpenUrlHandler([](const std::string& url) {
        bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
        return web && SDL_OpenURL(url.c_str()) == 0;
    });
    return std::nullopt;
}

void SdlBackend::FollowCanvas() {
#ifdef __EMSCRIPTEN__
    const WebCanvas::Size pixels = WebCanvas::PixelSize();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != pixels.width || h != pixels.height) {
        // SDL sets the canvas's backing store to the window's size, a new framebuffer with it.
        SDL_SetWindowSize(window_, pixels.width, pixels.height);
        redraw_ = true;
    }
#endif
}

WindowGeometry SdlBackend::Geometry() const {
    WindowGeometry g;
    if (window_ != nullptr) {
        SDL_GetWindowPosition(window_, &g.x, &g.y);
        SDL_GetWindowSize(window_, &g.width, &g.height);
        g.placed = true;
        // SDL reports where the window's own area starts; a window manager places a new window
        // by its frame's corner. The frame's corner is what is kept, so that the next start puts
        // the window where it was instead of a border and a title bar further on. Without a
        // window manager there is no frame and both are the same.
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
            g.x -= left;
            g.y -= top;
        }
    }
    return g;
}

int64_t SdlBackend::framesDrawn() const {
    return ui_ ? ui_->framesDrawn() : 0;
}

bool SdlBackend::Busy() const {
    return drew_ || redraw_ || (ui_ && ui_->settling());
}

Vec2 SdlBackend::PixelsPerPoint() const {
    int ww = 1;
    int wh = 1;
    int pw = 1;
    int ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return {static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
            static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
}

Vec2 SdlBackend::WindowToCanvas(float x, float y) const {
    Vec2 k = PixelsPerPoint();
    return ui_->viewport().PixelToCanvas({x * k.x, y * k.y});
}

Vec2 SdlBackend::CanvasToWindow(Vec2 canvas) const {
    int pw = 1;
    int ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    Vec2 pixel = Viewport::Fit(ui_->viewport().reference, pw, ph).CanvasToPixel(canvas);
    Vec2 k = PixelsPerPoint();
    return {pixel.x / k.x, pixel.y / k.y};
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
            } else if (auto press = KeyPressFromSdl(e.key)) {
                Input::AddKey(*press);
                Focus::HandleKey(*press);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                Input::MovePointer(
                    WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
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
                Scene::RequestFrame();  // the released button's look changes back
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
                Input::MovePointer(std::nullopt);  // a lifted finger points at nothing
                Scene::RequestFrame();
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
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    Input::MovePointer(std::nullopt);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    // A hidden page is the browser's minimised window.
                    if (kInBrowser) {
                        Application::SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (kInBrowser && e.window.event == SDL_WINDOWEVENT_SHOWN) {
                        Application::SetPaused(false);
                    }
                    redraw_ = true;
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
        if (kInBrowser) {
            FollowCanvas();  // SDL's own resize handling sets it back to CSS pixels
        }
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            Handle(e);
        }
    };
    hooks.render = [this] {
        drew_ = ui_->Render(redraw_);
        redraw_ = false;
        if (drew_) {
            SDL_RenderPresent(renderer_);
        }
    };
    Scene::Step(deltaSeconds, hooks);
    Prefs::RetryDefault();  // a commit a busy store refused is tried again, never waited for
    Application::RestartIfRequested();  // between frames: nothing of the old scene runs on
}

void SdlBackend::Frame() {
    Time::SetStepped(fixedStep_);
    if (fixedStep_) {
        Frame(Time::kFixedStep);
        return;
    }
    // The real clock, paced to 60 frames a second.
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastFrameAt_ != 0) {
        double wait = 1.0 / 60 - Seconds(now - lastFrameAt_);
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
            now = SDL_GetPerformanceCounter();
        }
    }
    double dt = lastFrameAt_ == 0 ? 0.0 : std::min(Seconds(now - lastFrameAt_), 0.1);
    lastFrameAt_ = now;
    Frame(dt);
}

void SdlBackend::Run(std::optional<double> forSeconds) {
    const uint64_t start = SDL_GetPerformanceCounter();
    uint64_t last = start;
    bool first = true;
    double rested = 0;  // the planned rest before this frame, in seconds
    while (!Application::quitRequested() &&
           (!forSeconds || Seconds(SDL_GetPerformanceCounter() - start) < *forSeconds)) {
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = first ? 0.0 : Seconds(now - last);
        first = false;
        last = now;
        // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump; a
        // rest the loop chose counts in full, so routines wake on time.
        Frame(std::min(dt, rested + 0.1));
        rested = 0;
        double spent = Seconds(SDL_GetPerformanceCounter() - now);
        Scene::Wake wake = Scene::NextWake();
        bool busy = wake.nextFrame || drew_ || ui_->settling() || redraw_;
        if (busy) {
            if (!vsync_) {
                double wait = 1.0 / 60 - spent;
                if (wait > 0) {
                    SDL_Delay(static_cast<Uint32>(wait * 1000));
                }
            }
            continue;
        }
        // At rest: sleep until an event arrives or the next routine is due.
        double rest = kLongestRest;
        if (wake.at) {
            rest = std::clamp(*wake.at - Time::time(), 0.0, kLongestRest);
        }
        rest = std::max(rest - spent, 0.0);
        if (forSeconds) {
            rest = std::min(
                rest, std::max(*forSeconds - Seconds(SDL_GetPerformanceCounter() - start), 0.0));
        }
        int ms = static_cast<int>(std::ceil(rest * 1000));
        if (ms > 0 && eventsWake_) {
            SDL_WaitEventTimeout(nullptr, ms);  // leaves the event queued for the next frame
        } else if (ms > 0) {
            SDL_Delay(static_cast<Uint32>(ms));
        }
        rested = rest;
    }
}

void SdlBackend::Push(SDL_Event e) const {
    e.common.timestamp = SDL_GetTicks();
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        e.button.windowID = SDL_GetWindowID(window_);
    } else if (e.type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window_);
    } else if (e.type == SDL_KEYDOWN) {
        e.key.windowID = SDL_GetWindowID(window_);
    }
    SDL_PushEvent(&e);
}

std::optional<std::string> SdlBackend::Click(GameObject* view) {
    auto point = PressPoint(view);
    if (auto* error = std::get_if<std::string>(&point)) {
        return *error;
    }
    Vec2 at = CanvasToWindow(std::get<Vec2>(point));
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::floor(at.x));
        e.button.y = static_cast<Sint32>(std::floor(at.y));
        Push(e);
    }
    Frame();
    return std::nullopt;
}

void SdlBackend::Back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Push(e);
    Frame();
}

void SdlBackend::PressKey(const KeyPress& press) {
    SDL_Event e{};
    e.key = SdlKeyDown(press);
    Push(e);
    Frame();
}

std::optional<std::string> SdlBackend::Hover(GameObject* view) {
    auto point = HoverPoint(view);
    if (auto* error = std::get_if<std::string>(&point)) {
        return *error;
    }
    Vec2 at = CanvasToWindow(std::get<Vec2>(point));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(std::floor(at.x));
    e.motion.y = static_cast<Sint32>(std::floor(at.y));
    Push(e);
    Frame();
    return std::nullopt;
}

void SdlBackend::Pause(double seconds) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Handle(e);
    Time::ShiftClock(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds)));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Handle(e);
}

std::optional<std::string> SdlBackend::Screenshot(const std::filesystem::path& png) {
    if (window_ == nullptr || !ui_) {
        return "no window";
    }
    // The software renderer draws into the window's framebuffer: what it holds is what was
    // presented.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown == nullptr) {
        return Str("cannot read the window's pixels: ", SDL_GetError());
    }
    return SavePng(shown, png);
}

}  // namespace noughts::engine
