/*
 * Builds the command line, lets each command register itself on the parser, and leaves the work to
 * whichever subcommand is parsed. In a browser build without arguments the game starts directly
 * and the parser is not used.
 */
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/BuildInfo.h"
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
    app.set_version_flag("--version", std::string("noughts ") + noughts::app::BuildInfo::kVersion +
                                          " (source revision " +
                                          noughts::app::BuildInfo::kRevision + ")");
    // Each subcommand adds itself here when it is built:
    noughts::app::AddPlayCommand(app);
    noughts::app::AddPerftCommand(app);
    noughts::app::AddArenaCommand(app);
    noughts::app::AddBrainCommand(app);
    noughts::app::AddReviewCommand(app);
    noughts::app::AddIconsCommand(app);
    // `noughts` alone plays, as the menu entry and a player at a prompt expect.
    std::vector<char*> args(argv, argv + argc);
    // A writable array, since `args` holds plain char pointers and a string literal does not
    // convert to one.
    char play[] = "play";
    if (argc < 2) {
        args.push_back(play);
    }
    try {
        // The count comes from `args`, not `argc`, so an added "play" is seen.
        app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, so these requests leave through here as
        // well.
        return noughts::app::ExitForParseError(app, e);
    }
    return 0;
}
