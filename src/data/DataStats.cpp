#include "data/DataStats.h"

#include "data/GameSaveData.h"

namespace noughts {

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
    SetPlayTimes(dataSave.playTimes + 1);
}

void DataStats::WinGame() {
    ++dataSave.winTimes;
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

}  // namespace noughts
