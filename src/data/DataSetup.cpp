/*
 * Remembers the last choices of the one-player and two-player setups in a single record. Awake
 * reads it; each setter changes its own part and stores the whole record, but only when a value
 * differs. No range is checked on the way in or out, so whoever calls Get must be ready for a
 * value it does not offer.
 */
#include "data/DataSetup.h"

#include "data/GameSaveData.h"
#include "engine/store/JsonMember.h"

namespace noughts::inline data {

void to_json(nlohmann::ordered_json& j, const DataSetupSave& s) {
    j = nlohmann::ordered_json{{"oneSide", s.oneSide},
                               {"oneLink", s.oneLink},
                               {"oneGrade", s.oneGrade},
                               {"twoSide", s.twoSide},
                               {"twoLink", s.twoLink}};
}

void from_json(const nlohmann::ordered_json& j, DataSetupSave& s) {
    engine::RequireObject(j, "DataSetupSave");
    engine::ReadMember(j, "oneSide", s.oneSide);
    engine::ReadMember(j, "oneLink", s.oneLink);
    engine::ReadMember(j, "oneGrade", s.oneGrade);
    engine::ReadMember(j, "twoSide", s.twoSide);
    engine::ReadMember(j, "twoLink", s.twoLink);
}

void DataSetup::Awake() {
    // Nothing is written until a choice is made: a missing record is the dialogs' defaults.
    if (auto stored = GameSaveData::Instance()->Load<DataSetupSave>(SaveName)) {
        save = *stored;
    }
}

void DataSetup::SetOnePlayer(int32_t side, int32_t link, int32_t grade) {
    // Values already held cost no commit. On a fresh record that includes 0, 0, 0, which leaves
    // the store without a record.
    if (save.oneSide == side && save.oneLink == link && save.oneGrade == grade) {
        return;
    }
    save.oneSide = side;
    save.oneLink = link;
    save.oneGrade = grade;
    Save();
}

void DataSetup::SetTwoPlayers(int32_t side, int32_t link) {
    if (save.twoSide == side && save.twoLink == link) {
        return;
    }
    save.twoSide = side;
    save.twoLink = link;
    Save();
}

void DataSetup::Save() {
    GameSaveData::Instance()->Save(SaveName, save);
}

}  // namespace noughts::data
