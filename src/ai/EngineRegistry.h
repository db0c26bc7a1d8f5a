#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "ai/AIEngine.h"
#include "ai/GameEngine.h"
#include "ai/master/MasterAi.h"

namespace noughts::ai {

// Builds an engine for a grid of w x h cells and a run of `link`. An engine that thinks by
// limits (a budget, the rule it wins by) reads them from `settings` before every move, or plays
// at the game's settings when it is empty; the other engines ignore it.
using EngineMaker = std::function<std::unique_ptr<AIEngine>(
    int w, int h, int link, GameEngine& grid, const MasterAi::SettingsSource& settings)>;

// One engine of the computer opponent.
struct EngineEntry {
    std::string_view name;  // as the tools, tests and benchmarks spell it
    EngineMaker make;
    // The setup grade whose every match plays this engine alone (4, the master grade), or 0:
    // the engines of grades 1 to 3 take turns by the adapter's own table.
    int grade = 0;
    // Whether it reads the settings (the engine protocol passes its time and rule to it).
    bool readsSettings = false;
};

// Every engine, in the order the tools list them. A new engine is its folder and one line here.
std::span<const EngineEntry> Engines();
// The engine of that name, or null.
const EngineEntry* FindEngine(std::string_view name);
// The engine that plays every match of `grade`, or null.
const EngineEntry* EngineOfGrade(int grade);

}  // namespace noughts::ai
