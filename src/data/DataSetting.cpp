/*
 * Keeps the two switches in memory and passes the whole record to GameSaveData after each change.
 * Awake must come before the setters, or their save would replace the stored record with one built
 * on the defaults.
 */
#include "data/DataSetting.h"

#include "data/GameSaveData.h"
#include "engine/store/JsonMember.h"

namespace noughts::inline data {

void to_json(nlohmann::ordered_json& j, const DataSettingSave& s) {
    j = nlohmann::ordered_json{{"music", s.music}, {"sound", s.sound}};
}

void from_json(const nlohmann::ordered_json& j, DataSettingSave& s) {
    engine::RequireObject(j, "DataSettingSave");
    engine::ReadMember(j, "music", s.music);
    engine::ReadMember(j, "sound", s.sound);
}

void DataSetting::Awake() {
    if (auto stored = GameSaveData::Instance()->Load<DataSettingSave>(SaveName)) {
        save = *stored;
    } else {
        // Reached with no record or with a rejected one; in the second case Save first has the old
        // text copied aside.
        save = DataSettingSave{};
        Save();
    }
}

void DataSetting::SetGameMusic(bool mus) {
    save.music = mus;
    Save();
}

void DataSetting::SetGameSound(bool soun) {
    save.sound = soun;
    Save();
}

void DataSetting::Save() {
    GameSaveData::Instance()->Save(SaveName, save);
}

}  // namespace noughts::data
