#pragma once

#include <string>

namespace noughts::inline match {

// The integer constants every part of the game uses for pieces, modes, grades and results.
struct Define {
    struct Pieces {
        static constexpr int empty = 0;  // also the winning side when nobody won
        static constexpr int O = 1;
        static constexpr int X = 2;
    };

    struct GameMode {
        static constexpr int PtoP = 1;   // two humans on one device
        static constexpr int PtoAI = 2;  // a human (O) against the computer (X)
    };

    struct GameType {
        static constexpr int type_3x3 = 3;
        static constexpr int type_4x4 = 4;
    };

    struct LevelGrade {
        static constexpr int easy = 1;
        static constexpr int medium = 2;
        static constexpr int hard = 3;
        // The master engine, offered for free matches only (no campaign level has it).
        static constexpr int master = 4;

        // "Easy", "Medium", "Master", and "Hard" for every other value.
        static std::string ToString(int grade);
    };

    // Worded from O's side: O is the human in a match against the computer.
    struct GameResult {
        static constexpr int draw = 0;
        static constexpr int win = 1;
        static constexpr int lose = 2;
    };
};

}  // namespace noughts::match
