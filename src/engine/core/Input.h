#pragma once

#include <optional>
#include <vector>

#include "engine/core/Key.h"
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

    // A press of `press` (that exact key with exactly those modifiers) went down this frame
    // (held arrows repeat) and no handler has used it yet. The focus system uses the presses it
    // acts on (focus moves, activation, shortcuts) while the backend delivers them, so what a
    // component's Update sees here is what no view took.
    static bool GetKeyDown(const KeyPress& press);
    // Uses one unused press of `press`: as UseBackKey, one press has one effect.
    static void UseKey(const KeyPress& press);
    // This frame's key presses in the order they came, used or not.
    static const std::vector<KeyPress>& KeyPresses();

    // Where the pointer is (the mouse over the window, a finger while down), in canvas units;
    // nothing before it has been seen or after it left the window.
    static std::optional<Vec2> PointerPosition();
    // The pointer moved (or arrived, or left) in this frame.
    static bool PointerMoved();

    // Driver side.
    static void BeginFrame();  // forgets the previous frame's presses and motion
    static void PressBack();
    static void AddPress(Vec2 canvasPoint);
    static void AddKey(const KeyPress& press);
    static void MovePointer(std::optional<Vec2> canvasPoint);
    static void Reset();
};

}  // namespace noughts::engine
