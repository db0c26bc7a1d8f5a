/*
 * Registers the review subcommand, whose callback hands the parsed file name and output choice to
 * RunReview with the standard streams.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/tools/Review.h"
#include "app/tools/ToolCommands.h"
#include "engine/services/Log.h"

namespace noughts::app {

void AddReviewCommand(CLI::App& app) {
    struct Options {
        std::string file;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    CLI::App* review = app.add_subcommand(
        "review", "the moves of a game record, the judgement of each and the turning point");
    review->add_option("FILE", options->file, "an SGF game record")->required();
    review->add_flag("--json", options->json, "one JSON object instead of text");
    review->callback([options] {
        // The referee's and the engine's debug lines would swamp the review.
        engine::Log::SetEnabled(false);
        // RunReview has already written its error line, so only the code is thrown; CLI11 carries
        // it out of the parse as a RuntimeError. Code 0 returns normally.
        if (const int code = RunReview(options->file, options->json, std::cout, std::cerr)) {
            throw CLI::RuntimeError(code);
        }
    });
}

}  // namespace noughts::app
