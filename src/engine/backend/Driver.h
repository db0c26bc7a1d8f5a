#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Key.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {

class GameObject;

// What scripts and tests drive, on either backend: frames, presses, keys and pointer motion
// through the backend's own input path, the back key, going to the background and screenshots.
class Driver {
public:
    virtual ~Driver() = default;

    // One frame (a fixed 1/60 s step, or the real clock where the backend runs on it).
    virtual void Frame() = 0;
    void Frames(int n);
    // As many frames as it takes for game time to move on by at least `seconds` (at least one).
    void Advance(double seconds);

    // Presses the centre of `view` in one frame. Answers what went wrong when the press would not
    // reach the view (hidden, covered, not interactable); nothing when it did.
    virtual std::optional<std::string> Click(GameObject* view) = 0;
    // One frame in which the back key went down.
    virtual void Back() = 0;
    // One frame in which `press` went down.
    virtual void PressKey(const KeyPress& press) = 0;
    // Moves the pointer over the centre of `view` (no press), in one frame. Answers what went
    // wrong when there is no such view or it is not shown; nothing when the pointer moved.
    virtual std::optional<std::string> Hover(GameObject* view) = 0;
    // Background for `seconds`: OnApplicationPause(true), the clock moves on, then false.
    virtual void Pause(double seconds) = 0;
    // Saves what is on screen now as PNG; answers the error text on failure.
    virtual std::optional<std::string> Screenshot(const std::filesystem::path& png) = 0;
};

// The canvas point where a press on `view` lands, or why it would not reach the view.
std::variant<Vec2, std::string> PressPoint(GameObject* view);
// The centre of `view` in canvas units, or why there is none to hover (missing, not shown).
std::variant<Vec2, std::string> HoverPoint(GameObject* view);

}  // namespace noughts::engine
