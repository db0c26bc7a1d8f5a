#pragma once

#include <span>
#include <string_view>

#include "ai/Engine.h"
#include "ai/HeuristicEngine.h"

namespace noughts::ai {

// One engine of the computer opponent.
struct EngineEntry {
    std::string_view name;  // as the tools, tests and benchmarks spell it
    EngineFactory factory;
    // The setup grade whose every match plays this engine alone (4, the master grade), or 0:
    // the engines of grades 1 to 3 take turns by the adapter's own table.
    int grade = 0;
    // Whether it plays by the limits and the exact-run rule it is given (the engine protocol
    // passes its time and rule on); the others answer at once and keep their own rule.
    bool readsSettings = false;
    // The engine bare, for the tests and benchmarks that time or probe the AIEngine itself on
    // their own grid; empty for an engine without that base.
    HeuristicMaker make;
};

// Every engine, in the order the tools list them. A new engine is its folder and one line here.
std::span<const EngineEntry> Engines();
// The engine of that name, or null.
const EngineEntry* FindEngine(std::string_view name);
// The engine that plays every match of `grade`, or null.
const EngineEntry* EngineOfGrade(int grade);

}  // namespace noughts::ai
