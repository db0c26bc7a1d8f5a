#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/tools/OptionChecks.h"
#include "app/tools/ToolCommands.h"
#ifdef __EMSCRIPTEN__
#include "app/scene/GameScene.h"
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    if (argc < 2) {
        return noughts::app::PlayInBrowser({});
    }
#endif
    CLI::App app{"noughts: noughts and crosses on boards of 3x3 to 9x9"};
    app.require_subcommand(1);
    // Each subcommand adds itself here when it is built:
    noughts::app::AddPlayCommand(app);
    noughts::app::AddPerftCommand(app);
    noughts::app::AddArenaCommand(app);
    noughts::app::AddBrainCommand(app);
    noughts::app::AddReviewCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return noughts::app::ExitForParseError(app, e);
    }
    return 0;
}
