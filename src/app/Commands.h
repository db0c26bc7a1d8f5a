#pragma once

namespace CLI {
class App;
}

namespace noughts::app {
void AddPlayCommand(CLI::App& app);  // PlayCommand.cpp: the game, windowed or headless
// BrowserPlay.cpp (the browser build): the game on the page, when the page gives no arguments.
int PlayInBrowser();
}  // namespace noughts::app
