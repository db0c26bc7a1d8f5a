#pragma once

#include "engine/core/Vec2.h"

namespace noughts::engine {

class GameObject;
class Selectable;

// Pointer presses on the canvases. The topmost raycast target under the point (later drawn =
// higher) takes the press; the nearest Selectable on it or above it receives it. So an image
// over a button blocks it, and a text on a button passes the press to its button.
class EventSystem {
public:
    // The topmost raycast target under `canvasPoint`, or null.
    static GameObject* Raycast(Vec2 canvasPoint);
    // The selectable a press at `canvasPoint` would reach (interactable or not), or null.
    static Selectable* Target(Vec2 canvasPoint);

    // Also hides the focus ring and moves the focus to what the press reached (Focus).
    static void PointerDown(Vec2 canvasPoint);
    // Completes the press: the selectable under the pointer gets OnPointerClick when it is the
    // one the press went down on and it is interactable. Answers it (or null).
    static Selectable* PointerUp(Vec2 canvasPoint);
    // Down and up at the same point at once.
    static Selectable* Click(Vec2 canvasPoint);

    // Applies every active grid layout (before drawing and before a hit test).
    static void LayoutPass();
    static void Reset();
};

}  // namespace noughts::engine
