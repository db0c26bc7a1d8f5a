/*
 * Counts matches started and won, keeps the rated flag, and commits the whole record after each
 * change. Awake has to run first, or the next save would replace the stored counts with ones begun
 * at zero.
 */
#include "data/DataStats.h"

#include <limits>

#include "data/GameSaveData.h"

namespace noughts::inline data {

namespace {

// Adding 1 to 2147483647 would be signed overflow, so that count is returned as it is.
int32_t OneMore(int32_t count) {
    return count == std::numeric_limits<int32_t>::max() ? count : count + 1;
}

}  // namespace

void DataStats::Awake() {
    if (auto stored = GameSaveData::Instance()->Load<DataStatisticsSave>(keyData)) {
        dataSave = *stored;
    } else {
        dataSave = DataStatisticsSave{};
        Save();
    }
}

void DataStats::StartGame(const DataLevel& level) {
    (void)level;
    SetPlayTimes(OneMore(dataSave.playTimes));
}

void DataStats::WinGame() {
    dataSave.winTimes = OneMore(dataSave.winTimes);
    Save();
}

void DataStats::SetRated() {
    dataSave.isRated = true;
    Save();
}

void DataStats::SetPlayTimes(int32_t value) {
    dataSave.playTimes = value;
    Save();
}

void DataStats::Save() {
    GameSaveData::Instance()->Save(keyData, dataSave);
}

}  // namespace noughts::data
