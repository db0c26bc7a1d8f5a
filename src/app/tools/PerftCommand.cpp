/*
 * Registers the perft subcommand, which counts move sequences on a chosen board and prints one
 * line for each ply returned, then the totals. The validators bound each option alone; the
 * callback, run once parsing has filled them in, checks them against each other before counting.
 */
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>

#include "app/tools/OptionChecks.h"
#include "app/tools/ToolCommands.h"
#include "match/Perft.h"

namespace noughts::app {

void AddPerftCommand(CLI::App& app) {
    struct Options {
        int32_t size = 0;
        int32_t link = 0;
        int32_t depth = 0;
    };
    // CLI11 holds references to these fields and runs the callback after this function has
    // returned, so the callback's captured copy of the pointer keeps them alive.
    auto options = std::make_shared<Options>();
    CLI::App* perft = app.add_subcommand(
        "perft", "count every sequence of moves from the empty board, ply by ply");
    perft->add_option("--size", options->size, "board side")
        ->required()
        ->transform(WholeNumber(3, 9));
    perft->add_option("--link", options->link, "length of the winning run")
        ->required()
        ->transform(WholeNumber(3, 5));
    perft->add_option("--depth", options->depth, "plies to count (default: every cell)")
        ->transform(WholeNumber(1, 81));
    perft->callback([options] {
        const Options& o = *options;
        if (o.link > o.size) {
            throw CLI::ValidationError("--link", "the run cannot be longer than the board side");
        }
        const int32_t cells = o.size * o.size;
        // The transform refuses a typed 0, so 0 here means the option was not given. Size 3 then
        // counts 9 plies, while an explicit 10 passes the option's limit of 81 but is refused
        // below.
        const int32_t depth = o.depth == 0 ? cells : o.depth;
        if (depth > cells) {
            throw CLI::ValidationError(
                "--depth", "a game has at most " + std::to_string(cells) + " moves on this board");
        }
        uint64_t first = 0;
        uint64_t second = 0;
        uint64_t draws = 0;
        for (const PerftPly& p : Perft(o.size, o.link, depth)) {
            std::cout << "ply " << p.ply << ": sequences " << p.sequences << ", first-side wins "
                      << p.firstWins << ", second-side wins " << p.secondWins << ", draws "
                      << p.draws << '\n';
            first += p.firstWins;
            second += p.secondWins;
            draws += p.draws;
        }
        std::cout << "total: first-side wins " << first << ", second-side wins " << second
                  << ", draws " << draws << '\n';
    });
}

}  // namespace noughts::app
