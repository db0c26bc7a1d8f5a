#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/RecordJson.h"
#include "engine/core/Singleton.h"

namespace noughts::inline data {

// The campaign: the ordered level records with their locks and win counts, stored under
// "DataLevel". The records are shared with whoever receives them (the level in play among
// them), so a change made through a returned record is the catalogue's own and reaches the
// store at the next save.
//
// A stored record whose board cannot be played stays in the list as stored, with its progress,
// but never starts: CanStart says no and the level select shows it locked. Only a list with no
// playable record at all is replaced by the built-in campaign (the stored text is kept aside).
class DataLevels : public engine::Singleton<DataLevels> {
public:
    static constexpr std::string_view keyData = "DataLevel";

    void Awake() override { InitData(); }

    // Loads the stored list, or builds and saves the built-in twelve levels, and makes sure the
    // first level that can be played is unlocked.
    void InitData();
    void Save();

    const std::vector<std::shared_ptr<DataLevel>>& GetLevelList() const { return levels; }
    // By position from 1; past the end of the list (or below 1), the first level.
    std::shared_ptr<DataLevel> GetLevel(int32_t id) const;
    // Whether the level GetLevel(id) gives may be started: it is unlocked and its board can be
    // played.
    bool CanStart(int32_t id) const;
    void SetLevelLock(int32_t id, bool islock);
    // Never lowers the count; saves whenever the level exists.
    void SetLevelWinTimes(int32_t id, int32_t wintimes);

    // The built-in campaign, all locked.
    static std::vector<DataLevel> BuiltInLevels();

private:
    DataLevel* Find(int32_t id) const;

    std::vector<std::shared_ptr<DataLevel>> levels;
};

}  // namespace noughts::data
