/*
 * Turns the winning side into a result worded from O's side and adds one to that side's score; an
 * O win also goes to the registered recorder.
 */
#include "match/DataGameResult.h"

#include "match/DataLevel.h"
#include "match/Define.h"
#include "match/LevelInPlay.h"

namespace noughts::inline match {
namespace {
DataGameResult::WinRecorder& Recorder() {
    static DataGameResult::WinRecorder recorder;
    return recorder;
}
}  // namespace

void DataGameResult::SetWinRecorder(WinRecorder recorder) {
    Recorder() = std::move(recorder);
}

void DataGameResult::SetGameResult(int32_t side) {
    winSide = side;
    if (side == Define::Pieces::X) {
        gameResult = Define::GameResult::lose;
        ++playerXWins;
    } else if (side == Define::Pieces::O) {
        gameResult = Define::GameResult::win;
        ++playerOWins;
        // Calling an empty std::function throws, so with no recorder set the win is only counted.
        if (Recorder()) {
            Recorder()(LevelInPlay::Get());
        }
    } else {
        gameResult = Define::GameResult::draw;
    }
}

}  // namespace noughts::match
