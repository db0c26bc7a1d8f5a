#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace noughts::engine {

// The keys the game reads besides the back key (which stays on its own path: Escape and the
// Android back key are Input::GetBackKeyDown, never a Key).
// clang-format off
enum class Key {
    Up, Down, Left, Right,
    Return,  // Return, Enter and the keypad's Enter
    Space,
    Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Home, End,
};
// clang-format on

// One key press with the modifiers held with it.
struct KeyPress {
    Key key = Key::Return;
    bool shift = false;
    bool ctrl = false;

    constexpr bool operator==(const KeyPress&) const = default;
};

// "Return" (or "Enter"), "Space", "Tab", "Up", "Shift+Tab", "Ctrl+Z", "N", "5": the names
// scripts use, case-insensitive. Answers nothing for a name that is no key of ours (Escape
// included: the back key has its own command).
std::optional<KeyPress> ParseKeyPress(std::string_view name);
// The name ParseKeyPress reads back ("Ctrl+Shift+Tab").
std::string KeyPressName(const KeyPress& press);

}  // namespace noughts::engine
