#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace noughts::engine {

class UiRenderer;

// The desktop window.
//
// Does: a resizable, high-DPI window (portrait 9:16 by default) with the canvas letterboxed in
// it; the real clock; mouse and touch presses through the event system (press and release over
// the same button clicks it, the button looks pressed while held); Escape and the Android back
// key as the back key; focus loss and minimising as going to the background, focus and restore
// as coming back (each once); window close and, under Application::quitOnBack, the back key end
// the loop; Device::MoveToBack minimises; Device::OpenUrl opens http/https links with
// SDL_OpenURL (no shell); sound through SDL_mixer when a device opens (a warning otherwise).
// Does not: drags, scrolling, keyboard focus, text input, multi-touch gestures, full-screen
// toggling.
class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Starts SDL video and opens the window; answers the error text when there is no display.
    std::optional<std::string> Open(const std::string& title, int width = 450, int height = 800);
    // Runs frames until the window closes or the application quits.
    void Run();
    // One frame of `deltaSeconds` with the events that are waiting.
    void Frame(double deltaSeconds);

private:
    void Handle(const SDL_Event& e);
    Vec2 WindowToCanvas(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace noughts::engine
