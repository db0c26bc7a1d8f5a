#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "app/tools/Arena.h"
#include "app/tools/OptionChecks.h"
#include "app/tools/ToolCommands.h"
#include "engine/services/Log.h"

namespace noughts::app {

namespace {

std::string EngineList() {
    std::string names;
    for (EngineKind kind : AllEngineKinds()) {
        names += (names.empty() ? "" : ", ") + std::string(ToString(kind));
    }
    return names;
}

CLI::Validator EngineName() {
    return CLI::Validator(
        [](std::string& name) {
            return ParseEngineKind(name)
                       ? std::string{}
                       : "unknown engine '" + name + "' (one of " + EngineList() + ")";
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
    };
    auto options = std::make_shared<Options>();
    CLI::App* arena = app.add_subcommand("arena", "play engines against each other");
    arena->add_option("--size", options->size, "board side")
        ->required()
        ->transform(WholeNumber(3, 9));
    arena->add_option("--link", options->link, "length of the winning run")
        ->required()
        ->transform(WholeNumber(3, 5));
    arena->add_option("--o", options->o, "engine of O: " + EngineList())
        ->required()
        ->check(EngineName());
    arena->add_option("--x", options->x, "engine of X: " + EngineList())
        ->required()
        ->check(EngineName());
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
        if (o.link > o.size) {
            throw CLI::ValidationError("--link", "the run cannot be longer than the board side");
        }
        ArenaOptions run;
        run.size = o.size;
        run.link = o.link;
        run.o = *ParseEngineKind(o.o);
        run.x = *ParseEngineKind(o.x);
        run.games = o.games;
        run.masterBudget = std::chrono::milliseconds(o.masterMs);
        if (seed->count() > 0) {
            run.seed = o.seed;
        }
        // The engines' debug lines would swamp the output and the timings.
        engine::Log::SetEnabled(false);
        auto result = RunArena(run);
        if (auto* error = std::get_if<std::string>(&result)) {
            std::cerr << "illegal move: " << *error << '\n';
            throw CLI::RuntimeError(2);
        }
        const ArenaResult& r = std::get<ArenaResult>(result);
        std::cout << (o.json ? FormatArenaJson(run, r) + "\n" : FormatArenaTable(run, r));
    });
}

}  // namespace noughts::app
