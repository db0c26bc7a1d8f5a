#pragma once

#include <cstdint>

namespace noughts {

// The result of the latest match and the running score of a series of matches on one setting.
class DataGameResult {
public:
    int32_t playerOWins = 0;
    int32_t playerXWins = 0;
    int32_t winSide = 0;     // side of the latest win; 0 for a draw
    int32_t gameResult = 0;  // Define::GameResult of the latest match

    // Records the latest match won by `side` (0: a draw). An O win on a campaign level against
    // the computer counts on the catalogue's record and, at the record's threshold, unlocks the
    // level after it.
    void SetGameResult(int32_t side);
};

}  // namespace noughts
