#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace noughts::engine {

// Reading one member of a persisted record. An absent member leaves the field as it was; a
// present one must have the field's own JSON type (an integer that fits, a boolean), otherwise
// nlohmann's type_error is thrown so that the whole record is rejected rather than read half
// right. The record must be a JSON object.
inline void RequireObject(const nlohmann::ordered_json& j, const char* record) {
    if (!j.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string(record) + " must be an object, but is " + j.type_name(), &j);
    }
}

inline void ReadMember(const nlohmann::ordered_json& j, const char* name, int32_t& field) {
    auto it = j.find(name);
    if (it == j.end()) {
        return;
    }
    bool fits = false;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            fits = it->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
        } else {
            int64_t v = it->get<int64_t>();
            fits = v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max();
        }
    }
    if (!fits) {
        throw nlohmann::ordered_json::type_error::create(
            302,
            std::string("\"") + name + "\" must be a 32-bit integer, but is " + it->type_name(),
            &*it);
    }
    field = static_cast<int32_t>(it->get<int64_t>());
}

inline void ReadMember(const nlohmann::ordered_json& j, const char* name, bool& field) {
    auto it = j.find(name);
    if (it == j.end()) {
        return;
    }
    if (!it->is_boolean()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("\"") + name + "\" must be a boolean, but is " + it->type_name(),
            &*it);
    }
    field = it->get<bool>();
}

}  // namespace noughts::engine
