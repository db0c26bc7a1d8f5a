#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"

namespace noughts::inline data {

// The choices last made in the two match setup dialogs, stored under "DataSetupSave" so that a
// dialog shows them again after a restart. 0 stands for "never chosen": the dialog keeps its
// own first choice there, and for any value it does not offer.
struct DataSetupSave {
    int32_t oneSide = 0;
    int32_t oneLink = 0;
    int32_t oneGrade = 0;
    int32_t twoSide = 0;
    int32_t twoLink = 0;
};

void to_json(nlohmann::ordered_json& j, const DataSetupSave& s);
void from_json(const nlohmann::ordered_json& j, DataSetupSave& s);

class DataSetup : public engine::Singleton<DataSetup> {
public:
    static constexpr std::string_view SaveName = "DataSetupSave";

    void Awake() override;

    const DataSetupSave& Get() const { return save; }
    // Stored at once when something changed.
    void SetOnePlayer(int32_t side, int32_t link, int32_t grade);
    void SetTwoPlayers(int32_t side, int32_t link);

private:
    void Save();

    DataSetupSave save;
};

}  // namespace noughts::data
