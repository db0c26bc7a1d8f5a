#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"

namespace noughts::inline data {

// The colour theme the player chose in the options, stored under "DataThemeSave": light, dark,
// or as the system asks (the default).
struct DataThemeSave {
    int32_t theme = 0;
};

void to_json(nlohmann::ordered_json& j, const DataThemeSave& s);
void from_json(const nlohmann::ordered_json& j, DataThemeSave& s);

class DataTheme : public engine::Singleton<DataTheme> {
public:
    static constexpr std::string_view SaveName = "DataThemeSave";
    enum Theme : int32_t { kAsTheSystem = 0, kLight = 1, kDark = 2 };

    void Awake() override;

    // A stored value outside the three reads as kAsTheSystem.
    Theme Get() const;
    void Set(Theme theme);
    // The screens are to be drawn dark: chosen so, or left to a system that asks for it.
    bool IsDark() const;

private:
    DataThemeSave save;
};

}  // namespace noughts::data
