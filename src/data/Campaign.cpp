#include "data/Campaign.h"

#include <cstdint>

#include "data/DataLevels.h"
#include "engine/services/Log.h"
#include "match/DataLevel.h"
#include "match/Define.h"

namespace noughts::inline data {

void Campaign::RecordWin(const std::shared_ptr<DataLevel>& level) {
    if (level == nullptr || level->GameMode == Define::GameMode::PtoP || level->ID == 0) {
        return;
    }
    DataLevels* levels = DataLevels::Instance();
    if (level->WinTimes < INT32_MAX) {
        ++level->WinTimes;  // a stored count at the top stays there instead of wrapping
    }
    if (level->WinTimes >= level->unlockWinTimes) {
        std::shared_ptr<DataLevel> next = levels->GetLevel(level->ID + 1);
        engine::Log::Info(engine::Str("Unlock next level nextLevel id = ", next->ID));
        levels->SetLevelLock(next->ID, false);  // saves the whole list, this count too
    } else {
        // Stored at once, so a win is not lost when the game is ended before the next save of
        // the catalogue.
        levels->Save();
    }
}

}  // namespace noughts::data
