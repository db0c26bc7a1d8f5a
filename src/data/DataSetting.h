/*
 * Holds the music and sound switches for the running game: the getters read the copy in memory
 * without touching the store, while each setter changes it and stores it again.
 */
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"

namespace noughts::inline data {

// The music and sound switches, stored under "DataSettingSave".
struct DataSettingSave {
    // Reading starts from these defaults, so a stored record that lacks a member leaves its switch
    // on.
    bool music = true;
    bool sound = true;
};

void to_json(nlohmann::ordered_json& j, const DataSettingSave& s);
void from_json(const nlohmann::ordered_json& j, DataSettingSave& s);

class DataSetting : public engine::Singleton<DataSetting> {
public:
    static constexpr std::string_view SaveName = "DataSettingSave";

    void Awake() override;

    bool GetGameMusic() const { return save.music; }
    bool GetGameSound() const { return save.sound; }
    void SetGameMusic(bool mus);
    void SetGameSound(bool soun);

private:
    void Save();

    DataSettingSave save;
};

}  // namespace noughts::data
