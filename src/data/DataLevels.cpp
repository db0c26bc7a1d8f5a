/*
 * Keeps the campaign's level list in memory and writes it back whole to the save store. InitData
 * decides between the stored list and the built-in one, then unlocks the first playable level; it
 * must run before the lookups, which need a non-empty list. Lookups go two ways: GetLevel and
 * CanStart take a position, while the setters find a record by its ID and save after touching it.
 */
#include "data/DataLevels.h"

#include <algorithm>
#include <cassert>

#include "data/GameSaveData.h"
#include "engine/services/Log.h"
#include "match/Define.h"

namespace noughts::inline data {

std::vector<DataLevel> DataLevels::BuiltInLevels() {
    struct Row {
        int32_t id, rowNum, linkNum, grade;
    };
    static constexpr Row kTable[] = {
        {1, 3, 3, 1}, {2, 5, 4, 1}, {3, 6, 4, 1}, {4, 7, 4, 1},  {5, 3, 3, 2},  {6, 5, 4, 2},
        {7, 9, 5, 2}, {8, 5, 4, 3}, {9, 8, 5, 3}, {10, 7, 5, 3}, {11, 3, 3, 3}, {12, 4, 4, 3},
    };
    std::vector<DataLevel> out;
    for (const Row& row : kTable) {
        out.emplace_back(row.id, row.rowNum, row.linkNum, row.grade, Define::GameMode::PtoAI);
    }
    return out;
}

void DataLevels::InitData() {
    GameSaveData* save = GameSaveData::Instance();
    std::optional<std::vector<DataLevel>> stored = save->Load<std::vector<DataLevel>>(keyData);
    auto playable = [](const DataLevel& l) { return l.IsPlayable(); };
    // An empty list is dropped before the next test, because none_of is true for an empty range
    // and would treat it as a list of unplayable boards.
    if (stored && stored->empty()) {
        engine::Log::Warning(
            "DataLevels: the stored level list is empty; using the built-in levels");
        stored.reset();
    }
    if (stored && std::none_of(stored->begin(), stored->end(), playable)) {
        engine::Log::Error(
            "DataLevels: no level of the stored list has a board that can be played; using the "
            "built-in levels");
        // Has to be asked for before the Save further down, which writes the built-in list under
        // the same key.
        save->KeepAsideOnSave(keyData);
        stored.reset();
    }
    if (stored) {
        for (const DataLevel& level : *stored) {
            if (!level.IsPlayable()) {
                engine::Log::Warning(
                    engine::Str("DataLevels: level ", level.ID, " has a board of side ",
                                level.RowNum, " and run ", level.LinkNum,
                                ", which cannot be played; it is kept as stored and never starts"));
            }
        }
    }
    // The list is rebuilt from new objects, so a record handed out before this call is no longer
    // the catalogue's own.
    levels.clear();
    for (const DataLevel& level : stored ? *stored : BuiltInLevels()) {
        levels.push_back(std::make_shared<DataLevel>(level));
    }
    if (!stored) {
        Save();
    }
    // The search must succeed, as its result is dereferenced unchecked. A stored list without a
    // playable record was dropped above, and the built-in table stands in for it. The first
    // playable record need not be the first in the list.
    DataLevel& first =
        **std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return playable(*l); });
    if (first.Lock) {
        first.Lock = false;
        Save();
    }
}

void DataLevels::Save() {
    // The list holds shared pointers, while the store is given plain records, the same type
    // InitData loads.
    std::vector<DataLevel> copy;
    copy.reserve(levels.size());
    for (const auto& level : levels) {
        copy.push_back(*level);
    }
    GameSaveData::Instance()->Save(keyData, copy);
}

std::shared_ptr<DataLevel> DataLevels::GetLevel(int32_t id) const {
    assert(!levels.empty() && "the catalogue always holds a level once created");
    // A stored list is used as stored, so a listed ID (and the ID after it) may be 0 or below:
    // those positions give the first level too rather than reading outside the list.
    if (id < 1 || static_cast<size_t>(id) > levels.size()) {
        return levels.front();
    }
    return levels[static_cast<size_t>(id) - 1];
}

bool DataLevels::CanStart(int32_t id) const {
    // An id outside the list is judged by the first level, as GetLevel substitutes it: with twelve
    // levels, 13 asks about position 1.
    const DataLevel& level = *GetLevel(id);
    return !level.Lock && level.IsPlayable();
}

// Matches the record's own ID, not its position; the two agree in the built-in list but need not
// in a stored one. If an ID occurs twice the first record wins, and an unknown one gives null, on
// which the setters do nothing and save nothing.
DataLevel* DataLevels::Find(int32_t id) const {
    auto it = std::find_if(levels.begin(), levels.end(),
                           [id](const std::shared_ptr<DataLevel>& l) { return l->ID == id; });
    return it == levels.end() ? nullptr : it->get();
}

void DataLevels::SetLevelLock(int32_t id, bool islock) {
    if (DataLevel* level = Find(id)) {
        level->Lock = islock;
        Save();
    }
}

void DataLevels::SetLevelWinTimes(int32_t id, int32_t wintimes) {
    if (DataLevel* level = Find(id)) {
        if (wintimes >= level->WinTimes) {
            level->WinTimes = wintimes;
        }
        Save();
    }
}

}  // namespace noughts::data
