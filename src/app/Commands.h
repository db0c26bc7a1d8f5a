#pragma once

namespace CLI {
class App;
}

namespace noughts::app {
void AddPlayCommand(CLI::App& app);   // PlayCommand.cpp: the game, windowed or headless
void AddIconsCommand(CLI::App& app);  // IconsCommand.cpp: the icon theme's pictures
struct PlayOptions;
// BrowserPlay.cpp (the browser build): the game on the page, for a page without arguments and
// for `play` without --headless.
int PlayInBrowser(const PlayOptions& options);
}  // namespace noughts::app
