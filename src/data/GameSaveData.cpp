#include "data/GameSaveData.h"

#include "engine/services/Log.h"
#include "engine/store/Prefs.h"

namespace noughts {

std::string GameSaveData::GetData(std::string_view key) {
    return engine::Prefs::Default().GetString(key);
}

bool GameSaveData::Exist(std::string_view key) {
    return engine::Prefs::Default().HasKey(key);
}

void GameSaveData::Write(std::string_view key, const std::string& text) {
    engine::Prefs& prefs = engine::Prefs::Default();
    prefs.SetString(key, text);
    prefs.Commit();
}

void GameSaveData::Rejected(std::string_view key, std::string_view why) {
    engine::Log::Error(
        engine::Str("GameSaveData Load ", key, ": stored text not read (", why, ")"));
}

}  // namespace noughts
