#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace noughts::engine {

// Input of the current frame, filled by the backend in the input phase.
class Input {
public:
    // The back key went down in this frame (Escape on a desktop, the Android back key) and no
    // handler has used the press yet.
    static bool GetBackKeyDown();
    // A handler acts on this frame's back press: GetBackKeyDown answers false for the rest of
    // the frame, so a press has one effect however many handlers look at it after.
    static void UseBackKey();
    // Pointer presses (mouse button or touch) that went down this frame, in canvas units.
    static const std::vector<Vec2>& Presses();
    static bool GetPointerDown() { return !Presses().empty(); }

    // Driver side.
    static void BeginFrame();  // forgets the previous frame's input
    static void PressBack();
    static void AddPress(Vec2 canvasPoint);
    static void Reset();
};

}  // namespace noughts::engine
