/*
 * Turns levels and match records into ordered JSON and back, with the level nested inside the
 * record. Reading changes only the fields whose members are present; a member of the wrong type
 * throws, which GameSaveData::Load catches to reject the whole text. The member names are the
 * stored format: after a rename, existing records would read as lacking that member.
 */
#include "data/RecordJson.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/store/JsonMember.h"

namespace noughts::inline data {

namespace {

using Json = nlohmann::ordered_json;

// Uses the library's own exception type and its id for a type mismatch, so a caller can handle
// these like the library's errors. A number stored under "moves" gives: "moves" must be an array,
// but is number.
[[noreturn]] void WrongType(const char* name, const char* wanted, const Json& value) {
    throw Json::type_error::create(
        302, std::string("\"") + name + "\" must be " + wanted + ", but is " + value.type_name(),
        &value);
}

void ReadString(const Json& j, const char* name, std::string& field) {
    auto it = j.find(name);
    // A missing member leaves field as it was; a null one is found, is no string and throws.
    if (it == j.end()) {
        return;
    }
    if (!it->is_string()) {
        WrongType(name, "a string", *it);
    }
    field = it->get<std::string>();
}

void ReadCells(const Json& j, const char* name, std::vector<int32_t>& field) {
    auto it = j.find(name);
    if (it == j.end()) {
        return;
    }
    if (!it->is_array()) {
        WrongType(name, "an array", *it);
    }
    // Filled apart from field, so a bad cell halfway through throws with the old contents intact.
    std::vector<int32_t> cells;
    cells.reserve(it->size());
    for (const Json& cell : *it) {
        int32_t value = 0;
        // ReadMember looks a value up by name in an object, so each cell is wrapped in a small one
        // to get the same check as a plain int32_t member.
        engine::ReadMember(Json{{"cell", cell}}, "cell", value);
        cells.push_back(value);
    }
    // An empty array clears field, unlike a missing member, which keeps it.
    field = std::move(cells);
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const DataLevel& level) {
    j = nlohmann::ordered_json{{"ID", level.ID},
                               {"Lock", level.Lock},
                               {"RowNum", level.RowNum},
                               {"LinkNum", level.LinkNum},
                               {"WinTimes", level.WinTimes},
                               {"unlockWinTimes", level.unlockWinTimes},
                               {"Grade", level.Grade},
                               {"GameMode", level.GameMode}};
}

void from_json(const nlohmann::ordered_json& j, DataLevel& level) {
    engine::RequireObject(j, "DataLevel");
    engine::ReadMember(j, "ID", level.ID);
    engine::ReadMember(j, "Lock", level.Lock);
    engine::ReadMember(j, "RowNum", level.RowNum);
    engine::ReadMember(j, "LinkNum", level.LinkNum);
    engine::ReadMember(j, "WinTimes", level.WinTimes);
    engine::ReadMember(j, "unlockWinTimes", level.unlockWinTimes);
    engine::ReadMember(j, "Grade", level.Grade);
    engine::ReadMember(j, "GameMode", level.GameMode);
}

void to_json(Json& j, const MatchRecord& r) {
    j = Json{{"level", r.level},         {"playTimes", r.playTimes},  {"opener", r.opener},
             {"moves", r.moves},         {"state", r.state},          {"pending", r.pending},
             {"oWins", r.oWins},         {"xWins", r.xWins},          {"winSide", r.winSide},
             {"hintsUsed", r.hintsUsed}, {"finishedAt", r.finishedAt}};
}

void from_json(const Json& j, MatchRecord& r) {
    engine::RequireObject(j, "MatchRecord");
    if (auto it = j.find("level"); it != j.end()) {
        // Reads into the level already in r, so members missing from the nested object keep their
        // values there.
        it->get_to(r.level);
    }
    engine::ReadMember(j, "playTimes", r.playTimes);
    engine::ReadMember(j, "opener", r.opener);
    ReadCells(j, "moves", r.moves);
    engine::ReadMember(j, "state", r.state);
    engine::ReadMember(j, "pending", r.pending);
    engine::ReadMember(j, "oWins", r.oWins);
    engine::ReadMember(j, "xWins", r.xWins);
    engine::ReadMember(j, "winSide", r.winSide);
    engine::ReadMember(j, "hintsUsed", r.hintsUsed);
    ReadString(j, "finishedAt", r.finishedAt);
}

}  // namespace noughts::data
