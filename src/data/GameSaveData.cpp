/*
 * Stores texts in the default Prefs and saves rejected ones from being overwritten. Load and
 * KeepAsideOnSave mark a key in unread_; Write and SaveTogether both go through Put, which acts on
 * the mark, and commit only afterwards, so the side copy and the new text land together.
 */
#include "data/GameSaveData.h"

#include "engine/services/Log.h"
#include "engine/store/Prefs.h"

namespace noughts::inline data {

std::string GameSaveData::GetData(std::string_view key) {
    return engine::Prefs::Default().GetString(key);
}

bool GameSaveData::Exist(std::string_view key) {
    return engine::Prefs::Default().HasKey(key);
}

void GameSaveData::KeepAsideOnSave(std::string_view key) {
    unread_.emplace(key);
}

void GameSaveData::Write(std::string_view key, const std::string& text) {
    Put(key, text);
    engine::Prefs::Default().Commit();
}

void GameSaveData::SaveTogether(
    const std::vector<std::pair<std::string_view, std::string>>& texts) {
    for (const auto& [key, text] : texts) {
        Put(key, text);
    }
    engine::Prefs::Default().Commit();
}

void GameSaveData::Put(std::string_view key, const std::string& text) {
    engine::Prefs& prefs = engine::Prefs::Default();
    if (auto it = unread_.find(key); it != unread_.end()) {
        // The mark is spent on the first write: what later saves replace is a text written here,
        // which needs no copy.
        unread_.erase(it);
        std::string unread = prefs.GetString(key);
        // An empty text has nothing to keep, and an identical one survives under its own key.
        if (!unread.empty() && unread != text) {
            const std::string side = prefs.FreshKey(engine::Str(key, kRejectedTag));
            prefs.SetString(side, unread);
            engine::Log::Warning(engine::Str("GameSaveData Save ", key,
                                             ": the stored text that was not read is kept under ",
                                             side));
        }
    }
    prefs.SetString(key, text);
}

void GameSaveData::Rejected(std::string_view key, std::string_view why) {
    engine::Log::Error(
        engine::Str("GameSaveData Load ", key, ": stored text not read (", why, ")"));
    KeepAsideOnSave(key);
}

}  // namespace noughts::data
