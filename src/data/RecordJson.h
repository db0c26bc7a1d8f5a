#pragma once

#include <nlohmann/json.hpp>

#include "match/DataLevel.h"
#include "match/MatchRecord.h"

// The stored JSON forms of the match's records: the match layer itself reads and writes no JSON.
namespace noughts::inline data {

// The persisted JSON form: the eight fields under their own names, in declaration order. Reading
// takes the members that are present and requires each to have the field's type.
void to_json(nlohmann::ordered_json& j, const DataLevel& level);
void from_json(const nlohmann::ordered_json& j, DataLevel& level);

// Members in declaration order; reading takes the members present, requires each to have its
// type, and checks nothing else (MatchSession::Restore checks the match itself).
void to_json(nlohmann::ordered_json& j, const MatchRecord& record);
void from_json(const nlohmann::ordered_json& j, MatchRecord& record);

}  // namespace noughts::data
