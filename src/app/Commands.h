#pragma once

namespace CLI {
class App;
}

// Each subcommand of the executable registers itself on the command line here.
namespace noughts::app {
void AddPlayCommand(CLI::App& app);   // PlayCommand.cpp: the game, windowed or headless
void AddPerftCommand(CLI::App& app);  // PerftCommand.cpp: move-sequence counts of the referee
void AddArenaCommand(CLI::App& app);  // ArenaCommand.cpp: engine against engine
void AddBrainCommand(CLI::App& app);  // BrainCommand.cpp: the engine protocol on stdin/stdout
}  // namespace noughts::app
