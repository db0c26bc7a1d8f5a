#pragma once

#include <string_view>

namespace noughts::ai {

// The engine levels, by which the win-streak tables are looked up.
enum class Difficulty { Easy = 0, Medium = 1, Hard = 2, Nightmare = 3, MinMaxAI = 4 };

std::string_view ToString(Difficulty difficulty);

}  // namespace noughts::ai
