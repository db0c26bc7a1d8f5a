#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"

namespace noughts {

// Keeps records across runs as compact JSON texts under keys of the settings store. A record
// type T is written with its `to_json(nlohmann::ordered_json&, const T&)` (members in
// declaration order) and read with its `from_json`, which starts from T's parameterless
// construction, takes the members present and ignores unknown ones.
class GameSaveData : public engine::Singleton<GameSaveData> {
public:
    // Replaces the text under `key` and commits the store at once.
    template <typename T>
    void Save(std::string_view key, const T& record) {
        nlohmann::ordered_json j = record;
        Write(key, j.dump());
    }

    // Nothing when the key is absent or its text is empty. A text that cannot be read as a T
    // (not JSON, another shape, a member of the wrong type) also gives nothing, with one error
    // line.
    template <typename T>
    std::optional<T> Load(std::string_view key) {
        std::string text = GetData(key);
        if (text.empty()) {
            return std::nullopt;
        }
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            Rejected(key, "the text is not JSON");
            return std::nullopt;
        }
        try {
            T record{};
            j.get_to(record);
            return record;
        } catch (const std::exception& e) {
            Rejected(key, e.what());
            return std::nullopt;
        }
    }

    // The raw text under `key`; empty when the key is absent.
    std::string GetData(std::string_view key);
    bool Exist(std::string_view key);

private:
    void Write(std::string_view key, const std::string& text);
    void Rejected(std::string_view key, std::string_view why);
};

}  // namespace noughts
