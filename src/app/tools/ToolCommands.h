#pragma once

namespace CLI {
class App;
}

// The tools' subcommands, each registering itself on the command line.
namespace noughts::app {
void AddPerftCommand(CLI::App& app);   // PerftCommand.cpp: move-sequence counts of the referee
void AddArenaCommand(CLI::App& app);   // ArenaCommand.cpp: engine against engine
void AddBrainCommand(CLI::App& app);   // BrainCommand.cpp: the engine protocol on stdin/stdout
void AddReviewCommand(CLI::App& app);  // ReviewCommand.cpp: a game record judged move by move
}  // namespace noughts::app
