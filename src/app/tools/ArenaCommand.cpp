/*
 * Registers the arena subcommand, which plays two sides against each other and prints the score as
 * a table or as JSON. Parsing fills a shared option block, and checks on single values run as each
 * option is read. The callback then checks the rules that span several options, copies everything
 * into an ArenaOptions and hands it to RunArena. Bad combinations leave as CLI exceptions before a
 * game is played, and a run that an illegal move ended leaves with exit code 2.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "app/tools/Arena.h"
#include "app/tools/OptionChecks.h"
#include "app/tools/ToolCommands.h"
#include "engine/services/Log.h"

namespace noughts::app {

namespace {

// CLI11 takes an empty string from a validator as acceptance and other text as the error to show.
// Because this runs while parsing, the callback can dereference ParseEngineKind for a name that
// was given.
CLI::Validator EngineName() {
    return CLI::Validator(
        [](std::string& name) {
            return ParseEngineKind(name)
                       ? std::string{}
                       : "unknown engine '" + name + "' (one of " + EngineNames() + ")";
        },
        "ENGINE");
}

}  // namespace

void AddArenaCommand(CLI::App& app) {
    struct Options {
        int size = 0;
        int link = 0;
        std::string o;
        std::string x;
        int games = 0;
        uint64_t seed = 0;
        bool json = false;
        int masterMs = 150;
        std::string oCommand;
        std::string xCommand;
        std::string sprt;
    };
    // The callback runs after this function has returned, and the parser writes into these fields
    // through references. Shared ownership, held by the callback's capture, keeps the block alive
    // until then.
    auto options = std::make_shared<Options>();
    CLI::App* arena = app.add_subcommand("arena", "play engines against each other");
    arena->add_option("--size", options->size, "board side")
        ->required()
        ->transform(WholeNumber(3, 9));
    arena->add_option("--link", options->link, "length of the winning run")
        ->required()
        ->transform(WholeNumber(3, 5));
    CLI::Option* oEngine =
        arena->add_option("--o", options->o, "engine of O: " + EngineNames())->check(EngineName());
    CLI::Option* xEngine =
        arena->add_option("--x", options->x, "engine of X: " + EngineNames())->check(EngineName());
    CLI::Option* oCommand =
        arena->add_option("--o-cmd", options->oCommand,
                          "a program that speaks the brain protocol plays O (run by the shell)");
    CLI::Option* xCommand =
        arena->add_option("--x-cmd", options->xCommand,
                          "a program that speaks the brain protocol plays X (run by the shell)");
    // An engine and a program for the same side cannot both be given. The opposite case, neither
    // of them, is tested in the callback.
    oEngine->excludes(oCommand);
    xEngine->excludes(xCommand);
    arena->add_option("--sprt", options->sprt,
                      "ELO0,ELO1: stop once a sequential test of O's Elo over X decides "
                      "(5 % errors each way); --games is then the most games played");
    arena->add_option("--games", options->games, "games to play (O opens the even ones)")
        ->required()
        ->transform(WholeNumberOf<int>(1));
    CLI::Option* seed = arena->add_option("--seed", options->seed, "seed of the random draws")
                            ->transform(WholeNumberOf<uint64_t>());
    arena->add_flag("--json", options->json, "one JSON object instead of the table");
    arena->add_option("--master-ms", options->masterMs, "the master engine's budget per move")
        ->transform(WholeNumber(1, 60000));
    arena->callback([options, seed] {
        const Options& o = *options;
        // Link and size each pass their own range check, yet may not fit together: a link of 5 on
        // a side of 4 gets this far and is refused here.
        if (o.link > o.size) {
            throw CLI::ValidationError("--link", "the run cannot be longer than the board side");
        }
        if (o.o.empty() && o.oCommand.empty()) {
            throw CLI::ValidationError("--o", "O needs an engine (--o) or a program (--o-cmd)");
        }
        if (o.x.empty() && o.xCommand.empty()) {
            throw CLI::ValidationError("--x", "X needs an engine (--x) or a program (--x-cmd)");
        }
        ArenaOptions run;
        run.size = o.size;
        run.link = o.link;
        // A side a program plays keeps a placeholder engine, never asked.
        run.o = o.o.empty() ? EngineNamed("master") : *ParseEngineKind(o.o);
        run.x = o.x.empty() ? EngineNamed("master") : *ParseEngineKind(o.x);
        run.oCommand = o.oCommand;
        run.xCommand = o.xCommand;
        if (!o.sprt.empty()) {
            double elo0 = 0;
            double elo1 = 0;
            char comma = 0;
            std::istringstream in(o.sprt);
            // The whole text must be used up. "0,10" gives the pair 0 and 10, "0;10" fails on the
            // separator, "0,10 20" fails because text is left after the second number, and "10,0"
            // fails on the order.
            if (!(in >> elo0 >> comma >> elo1) || comma != ',' || !(in >> std::ws).eof() ||
                elo0 >= elo1) {
                throw CLI::ValidationError("--sprt", "expected ELO0,ELO1 with ELO0 below ELO1");
            }
            run.sprt = std::pair{elo0, elo1};
        }
        run.games = o.games;
        run.masterBudget = std::chrono::milliseconds(o.masterMs);
        // The count tells a seed of 0 that was typed from the field's default of 0. Without the
        // option, run.seed stays empty.
        if (seed->count() > 0) {
            run.seed = o.seed;
        }
        // The engines' debug lines would swamp the output and the timings.
        engine::Log::SetEnabled(false);
        auto result = RunArena(run);
        // RunArena answers with either a result or a message, so the string alternative has to be
        // ruled out before the result is taken below.
        if (auto* error = std::get_if<std::string>(&result)) {
            std::cerr << "illegal move: " << *error << '\n';
            throw CLI::RuntimeError(2);
        }
        const ArenaResult& r = std::get<ArenaResult>(result);
        std::cout << (o.json ? FormatArenaJson(run, r) + "\n" : FormatArenaTable(run, r));
    });
}

}  // namespace noughts::app
