#include "ai/EngineRegistry.h"

#include <vector>

#include "ai/DifficultyEngines.h"
#include "ai/RandomAi.h"
#include "ai/minmax/MinMaxAi.h"

namespace noughts::ai {

namespace {

template <typename Engine>
EngineMaker Make() {
    return [](int w, int h, int link, GameEngine& grid, const MasterAi::SettingsSource&) {
        return std::unique_ptr<AIEngine>(std::make_unique<Engine>(w, h, link, grid));
    };
}

EngineMaker MakeMaster() {
    return [](int w, int h, int link, GameEngine& grid, const MasterAi::SettingsSource& settings) {
        return std::unique_ptr<AIEngine>(
            settings ? std::make_unique<MasterAi>(w, h, link, grid, settings)
                     : std::make_unique<MasterAi>(w, h, link, grid));
    };
}

}  // namespace

std::span<const EngineEntry> Engines() {
    static const std::vector<EngineEntry> engines = {
        {"easy", Make<AIEasy>()},          {"medium", Make<AIMedium>()},
        {"hard", Make<AIHard>()},          {"nightmare", Make<AINightmare>()},
        {"minmax", Make<MinMaxAi>()},      {"random", Make<RandomAi>()},
        {"master", MakeMaster(), 4, true},
    };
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
