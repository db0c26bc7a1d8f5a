#pragma once

#include <vector>

#include "engine/core/Key.h"

namespace noughts::engine {

class GameObject;
class Selectable;

// Keyboard focus over the selectables of the topmost FocusScope (all canvases when no scope
// shows).
//
// Tab and Shift+Tab step through the scope's navigable, interactable selectables in reading order
// (rows top to bottom, left to right in a row) and wrap round; the arrows move to the nearest one
// in their direction. Return and Space submit the focused one (a button clicks, a toggle flips, a
// dropdown opens or closes). Before any of that, a Button's shortcut (Button::shortcut) in the
// scope takes its key, and the focused selectable's own OnKey comes first for any key (the
// board's cursor). With no focus yet, the first key shows the ring on the scope's preferred (or
// first) selectable instead of acting; Tab starts at the first, Shift+Tab at the last. A layer
// shown again (the dialog over it closed) gets back the focus it had.
//
// The ring is shown after keyboard use and hidden by a pointer press, which also moves the focus
// to what it pressed; the renderer draws it around the focused selectable's FocusFrame.
class Focus {
public:
    // A key press the backend just added to Input: acts on it when it is for focus, and then
    // uses it up (Input::UseKey). Answers whether it acted.
    static bool HandleKey(const KeyPress& press);
    // A pointer press went down on `target` (may be null).
    static void PointerPressed(Selectable* target);

    // What keys act on now: the focused selectable when it is in the topmost scope's order, else,
    // while the ring shows, the scope's preferred or first one; null when none.
    static Selectable* Current();
    // The selectable the renderer rings, or null while the ring is hidden.
    static Selectable* RingTarget();
    // Focuses `s` (a dropdown hands focus to its list and back), the ring kept as it is.
    static void Set(Selectable* s);
    // `s` is going away.
    static void Forget(const Selectable* s);

    // Keys reach `s` now: it is in the topmost layer's order and that layer takes keys (for keys a
    // view reads itself in its Update, as the board reads digits).
    static bool Reaches(const Selectable* s);
    // The topmost shown FocusScope's object, or null when none shows.
    static GameObject* TopmostScope();
    // The scope's navigable, interactable selectables in reading order.
    static std::vector<Selectable*> Order();

    static void Reset();
};

}  // namespace noughts::engine
