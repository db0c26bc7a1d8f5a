/*
 * Translates key presses both ways between SDL's events and the engine's KeyPress. Both directions
 * share one table for the named keys and use offset arithmetic for letters and digits, so a key
 * added to the table works in both.
 */
#include "engine/backend/sdl/SdlKeys.h"

namespace noughts::engine {
namespace {

struct Pair {
    SDL_Keycode sym;
    Key key;
};

// Order matters where several SDL keys share one Key: SdlKeyDown takes the first match, so
// Key::Return goes out as SDLK_RETURN, never as the keypad's Enter.
constexpr Pair kNamed[] = {
    {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},     {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},    {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
    {SDLK_RETURN2, Key::Return}, {SDLK_SPACE, Key::Space},   {SDLK_TAB, Key::Tab},
    {SDLK_HOME, Key::Home},      {SDLK_END, Key::End},
};

bool IsArrow(Key k) {
    return k == Key::Up || k == Key::Down || k == Key::Left || k == Key::Right;
}

}  // namespace

std::optional<KeyPress> KeyPressFromSdl(const SDL_KeyboardEvent& e) {
    if ((e.keysym.mod & (KMOD_ALT | KMOD_GUI)) != 0) {
        return std::nullopt;
    }
    std::optional<Key> key;
    SDL_Keycode sym = e.keysym.sym;
    for (const Pair& p : kNamed) {
        if (p.sym == sym) {
            key = p.key;
        }
    }
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Relies on Key::A to Key::Z being consecutive: SDLK_c is 2 past SDLK_a, so it gives
        // Key::A + 2. The digits work the same way.
        key = static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        key = static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
    }
    // The empty test comes first because IsArrow needs a value.
    if (!key || (e.repeat != 0 && !IsArrow(*key))) {
        return std::nullopt;
    }
    return KeyPress{*key, (e.keysym.mod & KMOD_SHIFT) != 0, (e.keysym.mod & KMOD_CTRL) != 0};
}

SDL_KeyboardEvent SdlKeyDown(const KeyPress& press) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.state = SDL_PRESSED;
    int k = static_cast<int>(press.key);
    if (press.key >= Key::A && press.key <= Key::Z) {
        e.keysym.sym = SDLK_a + (k - static_cast<int>(Key::A));
    } else if (press.key >= Key::Digit0 && press.key <= Key::Digit9) {
        e.keysym.sym = SDLK_0 + (k - static_cast<int>(Key::Digit0));
    } else {
        for (const Pair& p : kNamed) {
            if (p.key == press.key) {
                e.keysym.sym = p.sym;
                break;
            }
        }
    }
    e.keysym.scancode = SDL_GetScancodeFromKey(e.keysym.sym);
    // KeyPressFromSdl's masks cover both sides, so the left-hand modifiers read back as shift and
    // ctrl.
    e.keysym.mod =
        static_cast<Uint16>((press.shift ? KMOD_LSHIFT : 0) | (press.ctrl ? KMOD_LCTRL : 0));
    return e;
}

}  // namespace noughts::engine
