/*
 * Registers the brain subcommand, which runs one protocol session with the chosen engine on
 * standard input and output. Option values are checked while parsing, and the callback then hands
 * over to RunBrain until the session ends.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/tools/Brain.h"
#include "app/tools/OptionChecks.h"
#include "app/tools/ToolCommands.h"
#include "engine/services/Log.h"

namespace noughts::app {

void AddBrainCommand(CLI::App& app) {
    struct Options {
        std::string engine;
        int link = 0;
    };
    // Shared with the callback, which runs after this function has returned.
    auto options = std::make_shared<Options>();
    CLI::App* brain = app.add_subcommand(
        "brain", "answer a gomoku manager's engine protocol on standard input and output");
    brain->add_option("--engine", options->engine, "the engine: " + EngineNames())
        ->required()
        ->check([](const std::string& name) {
            return ParseEngineKind(name) ? std::string{} : "unknown engine '" + name + "'";
        });
    // The board size is unknown until the manager sends START, so a link too long for the board is
    // refused there.
    brain->add_option("--link", options->link, "length of the winning run")
        ->required()
        ->transform(WholeNumber(3, 5));
    brain->callback([options] {
        // Standard output carries the protocol only.
        engine::Log::SetEnabled(false);
        // Has to come before the first read or write on the standard streams.
        std::ios::sync_with_stdio(false);
        RunBrain(std::cin, std::cout, *ParseEngineKind(options->engine), options->link);
    });
}

}  // namespace noughts::app
