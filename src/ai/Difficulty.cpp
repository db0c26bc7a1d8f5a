/*
 * Maps each engine level to its name as a view of a string literal, which stays valid for the
 * whole run.
 */
#include "ai/Difficulty.h"

namespace noughts::ai {

std::string_view ToString(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return "Easy";
        case Difficulty::Medium:
            return "Medium";
        case Difficulty::Hard:
            return "Hard";
        case Difficulty::Nightmare:
            return "Nightmare";
        case Difficulty::MinMaxAI:
            return "MinMaxAI";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

}  // namespace noughts::ai
