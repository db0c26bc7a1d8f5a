/*
 * Keeps the theme number just as it was stored and turns it into a valid choice only on reading.
 * IsDark goes through Get, so an out-of-range number follows the system as 0 does.
 */
#include "data/DataTheme.h"

#include "data/GameSaveData.h"
#include "engine/services/Device.h"
#include "engine/store/JsonMember.h"

namespace noughts::inline data {

void to_json(nlohmann::ordered_json& j, const DataThemeSave& s) {
    j = nlohmann::ordered_json{{"theme", s.theme}};
}

void from_json(const nlohmann::ordered_json& j, DataThemeSave& s) {
    engine::RequireObject(j, "DataThemeSave");
    engine::ReadMember(j, "theme", s.theme);
}

void DataTheme::Awake() {
    // Nothing is written until the player chooses: a missing record is "as the system".
    if (auto stored = GameSaveData::Instance()->Load<DataThemeSave>(SaveName)) {
        save = *stored;
    }
}

DataTheme::Theme DataTheme::Get() const {
    // A stored 7 answers kAsTheSystem here, yet stays 7 in the record until Set replaces it.
    return save.theme == kLight || save.theme == kDark ? static_cast<Theme>(save.theme)
                                                       : kAsTheSystem;
}

void DataTheme::Set(Theme theme) {
    // Compares the raw number rather than Get(): with 7 held, Set(kAsTheSystem) still writes 0.
    if (save.theme == theme) {
        return;
    }
    save.theme = theme;
    GameSaveData::Instance()->Save(SaveName, save);
}

bool DataTheme::IsDark() const {
    const Theme theme = Get();
    return theme == kDark || (theme == kAsTheSystem && engine::Device::PrefersDark());
}

}  // namespace noughts::data
