#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Key.h"

namespace noughts::engine {

// The key press an SDL key-down event stands for, or nothing: keys of no use to the game, a
// key held with Alt or the system key (the desktop's own shortcuts), and held keys repeating,
// except the arrows, whose repeat moves on (a cursor held down glides).
std::optional<KeyPress> KeyPressFromSdl(const SDL_KeyboardEvent& e);
// The key-down event a player pressing `press` would send (what scripts push into the window).
SDL_KeyboardEvent SdlKeyDown(const KeyPress& press);

}  // namespace noughts::engine
