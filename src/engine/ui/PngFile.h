#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace noughts::engine {

// Writes `surface` as a PNG file; answers the error text when any byte could not be written
// (a full disk, /dev/full, a folder that is not there), so a screenshot never fails silently.
std::optional<std::string> SavePng(SDL_Surface* surface, const std::filesystem::path& png);

}  // namespace noughts::engine
