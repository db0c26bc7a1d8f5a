#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ai/Engine.h"

namespace noughts::inline match {

// An engine that thinks in the page's worker where there is one. The browser build has no
// threads of its own: a search of a tenth of a second there would hold the frame, so the reply
// thought ahead is searched by the worker's copy of the game (engine::WorkerJobs), and the
// frame only looks whether it has come. Without a worker (the desktop, a page that gives none,
// a worker that stopped) every call goes to the engine itself, as if unwrapped.
class WorkerEngine : public ai::Engine {
public:
    // `name` is the registry's name of `inner`: the worker's copy builds the same engine.
    WorkerEngine(std::string_view name, std::unique_ptr<ai::Engine> inner);
    ~WorkerEngine() override;

    int Move(const ai::EnginePosition& position, const ai::EngineLimits& limits) override;
    void ThinkAhead(const ai::EnginePosition& position, const ai::EngineLimits& limits) override;
    bool MoveReady() const override;
    void Stop() override;

    // The text a job is posted as: the engine, its board and run, the rules, the limits and the
    // position. One line of numbers and names, so the worker's copy reads it back exactly.
    static std::string JobOf(std::string_view name, const ai::EnginePosition& position,
                             const ai::EngineLimits& limits);
    // What the worker's copy answers a job with: the cell, or "!" and why for a job it cannot
    // read. Each engine is kept between jobs of the same engine, board and run, as the page
    // keeps its own between moves.
    static std::string AnswerJob(const std::string& job);

private:
    struct Asked {
        uint64_t id = 0;
        std::string job;  // the position as posted: a Move on another position thinks afresh
    };
    // The answer to what was asked, once it has come.
    std::optional<int> Answer() const;

    std::string name_;
    std::unique_ptr<ai::Engine> inner_;
    std::optional<Asked> asked_;
};

}  // namespace noughts::match
