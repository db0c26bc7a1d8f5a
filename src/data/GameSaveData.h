#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"

namespace noughts::inline data {

// Keeps records across runs as compact JSON texts under keys of the settings store. A record
// type T is written with its `to_json(nlohmann::ordered_json&, const T&)` (members in
// declaration order) and read with its `from_json`, which starts from T's parameterless
// construction, takes the members present and ignores unknown ones.
//
// The reader is strict, so a stored text it rejects may still hold the player's progress: such
// a text is never written over. The next Save under its key copies it, byte for byte, to the
// side key "<key>.rejected-<UTC stamp>" in the same commit as the new text, and logs that key.
class GameSaveData : public engine::Singleton<GameSaveData> {
public:
    // The longest text Load parses; a longer one is rejected unread (parsing takes many times
    // the text's size in memory).
    static constexpr size_t kMaxRecordBytes = size_t{1} << 20;
    static constexpr std::string_view kRejectedTag = ".rejected-";

    // Replaces the text under `key` and commits the store at once.
    template <typename T>
    void Save(std::string_view key, const T& record) {
        nlohmann::ordered_json j = record;
        Write(key, j.dump());
    }

    // Replaces the texts under several keys (an empty text reads as absent) and commits them in
    // one transaction: a kill keeps all of them or none.
    void SaveTogether(const std::vector<std::pair<std::string_view, std::string>>& texts);

    // Nothing when the key is absent or its text is empty. A text that cannot be read as a T
    // (not JSON, another shape, a member of the wrong type, longer than kMaxRecordBytes) also
    // gives nothing, with one error line, and is kept aside at the next Save under its key.
    template <typename T>
    std::optional<T> Load(std::string_view key) {
        std::string text = GetData(key);
        if (text.empty()) {
            return std::nullopt;
        }
        if (text.size() > kMaxRecordBytes) {
            Rejected(key, engine::Str("the text is ", text.size(), " bytes, more than the ",
                                      kMaxRecordBytes, " a record may have"));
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

    // For a caller that read the text under `key` but will not use it: the text is kept aside
    // at the next Save under `key`, as a rejected one is.
    void KeepAsideOnSave(std::string_view key);

    // The raw text under `key`; empty when the key is absent.
    std::string GetData(std::string_view key);
    bool Exist(std::string_view key);

private:
    void Write(std::string_view key, const std::string& text);
    // Write without the commit.
    void Put(std::string_view key, const std::string& text);
    void Rejected(std::string_view key, std::string_view why);

    // Keys whose stored text was rejected and has not yet been kept aside.
    std::set<std::string, std::less<>> unread_;
};

}  // namespace noughts::data
