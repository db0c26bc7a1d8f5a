#pragma once

namespace CLI {
class App;
}

namespace noughts::app {
void AddPlayCommand(CLI::App& app);  // PlayCommand.cpp: the game, windowed or headless
}  // namespace noughts::app
