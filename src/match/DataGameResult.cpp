#include "match/DataGameResult.h"

#include "data/DataLevels.h"
#include "engine/services/Log.h"
#include "match/Define.h"
#include "ui/GameContrl.h"

namespace noughts {

void DataGameResult::SetGameResult(int32_t side) {
    winSide = side;
    if (side == Define::Pieces::X) {
        gameResult = Define::GameResult::lose;
        ++playerXWins;
    } else if (side == Define::Pieces::O) {
        gameResult = Define::GameResult::win;
        ++playerOWins;
        const std::shared_ptr<DataLevel>& level = GameContrl::gGameCtrl->GetPresentLevel();
        if (level != nullptr && level->GameMode != Define::GameMode::PtoP && level->ID != 0) {
            DataLevels* levels = DataLevels::Instance();
            ++level->WinTimes;
            if (level->WinTimes >= level->unlockWinTimes) {
                std::shared_ptr<DataLevel> next = levels->GetLevel(level->ID + 1);
                engine::Log::Info(engine::Str("Unlock next level nextLevel id = ", next->ID));
                levels->SetLevelLock(next->ID, false);  // saves the whole list, this count too
            } else {
                // Stored at once, so a win is not lost when the game is ended before the next
                // save of the catalogue.
                levels->Save();
            }
        }
    } else {
        gameResult = Define::GameResult::draw;
    }
}

}  // namespace noughts
