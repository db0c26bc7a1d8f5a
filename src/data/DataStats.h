#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/RecordJson.h"
#include "engine/core/Singleton.h"
#include "engine/store/JsonMember.h"

namespace noughts::inline data {

// Matches played and whether the user has rated the game, stored under "DataStatistics".
class DataStats : public engine::Singleton<DataStats> {
public:
    static constexpr std::string_view keyData = "DataStatistics";

    void Awake() override;

    // One more match started (the level is not used). The counts stop at the largest int32_t
    // rather than wrap.
    void StartGame(const DataLevel& level);
    void WinGame();
    void SetRated();

    int32_t playTimes() const { return dataSave.playTimes; }
    bool isRated() const { return dataSave.isRated; }
    int32_t winTimes() const { return dataSave.winTimes; }

    // The stored record (public so that the reader can be fuzzed on its own).
    struct DataStatisticsSave {
        bool isRated = false;
        int32_t playTimes = 0;
        int32_t winTimes = 0;

        friend void to_json(nlohmann::ordered_json& j, const DataStatisticsSave& s) {
            j = nlohmann::ordered_json{
                {"isRated", s.isRated}, {"playTimes", s.playTimes}, {"winTimes", s.winTimes}};
        }
        friend void from_json(const nlohmann::ordered_json& j, DataStatisticsSave& s) {
            engine::RequireObject(j, "DataStatisticsSave");
            engine::ReadMember(j, "isRated", s.isRated);
            engine::ReadMember(j, "playTimes", s.playTimes);
            engine::ReadMember(j, "winTimes", s.winTimes);
        }
    };

private:
    void SetPlayTimes(int32_t value);
    void Save();

    DataStatisticsSave dataSave;
};

}  // namespace noughts::data
