#include "ai/EngineRegistry.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "ai/DifficultyEngines.h"
#include "ai/RandomAi.h"
#include "ai/master/MasterAi.h"
#include "ai/minmax/MinMaxAi.h"

namespace noughts::ai {

namespace {

// An engine of the face, built from its setup or, when it needs none, from nothing.
template <typename E>
EngineEntry Entry(std::string_view name, int grade = 0, bool readsSettings = false) {
    EngineFactory factory = [](const EngineSetup& setup) {
        if constexpr (std::is_constructible_v<E, const EngineSetup&>) {
            return std::unique_ptr<Engine>(std::make_unique<E>(setup));
        } else {
            (void)setup;
            return std::unique_ptr<Engine>(std::make_unique<E>());
        }
    };
    return {name, std::move(factory), grade, readsSettings, {}};
}

// An engine on the AIEngine base, reached through its wrapper.
template <typename E>
EngineEntry Heuristic(std::string_view name) {
    HeuristicMaker make = [](int w, int h, int link, GameEngine& grid, const SettingsSource&) {
        return std::unique_ptr<AIEngine>(std::make_unique<E>(w, h, link, grid));
    };
    return {name,
            [make](const EngineSetup& setup) {
                return std::unique_ptr<Engine>(std::make_unique<HeuristicEngine>(setup, make));
            },
            0, false, make};
}

}  // namespace

std::span<const EngineEntry> Engines() {
    // The list reads better one engine a line.
    // clang-format off
    static const std::vector<EngineEntry> engines = {
        Heuristic<AIEasy>("easy"),
        Heuristic<AIMedium>("medium"),
        Heuristic<AIHard>("hard"),
        Heuristic<AINightmare>("nightmare"),
        Heuristic<MinMaxAi>("minmax"),
        Heuristic<RandomAi>("random"),
        Entry<MasterAi>("master", 4, true),
    };
    // clang-format on
    return engines;
}

const EngineEntry* FindEngine(std::string_view name) {
    for (const EngineEntry& entry : Engines()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const EngineEntry* EngineOfGrade(int grade) {
    for (const EngineEntry& entry : Engines()) {
        if (entry.grade != 0 && entry.grade == grade) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace noughts::ai
