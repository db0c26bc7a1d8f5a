#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace noughts::inline match {

class DataLevel;

// The result of the latest match and the running score of a series of matches on one setting.
class DataGameResult {
public:
    int32_t playerOWins = 0;
    int32_t playerXWins = 0;
    int32_t winSide = 0;     // side of the latest win; 0 for a draw
    int32_t gameResult = 0;  // Define::GameResult of the latest match

    // Records the latest match won by `side` (0: a draw). An O win is handed, with the level in
    // play, to the win recorder (the campaign's bookkeeping, which the controller registers).
    void SetGameResult(int32_t side);

    using WinRecorder = std::function<void(const std::shared_ptr<DataLevel>& level)>;
    static void SetWinRecorder(WinRecorder recorder);
};

}  // namespace noughts::match
