#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ai/Side.h"

namespace noughts::ai {

class GameEngine;

// How long an engine may think about one move. The engines that think within the call itself
// (the heuristic ones) need no limit and take none.
struct EngineLimits {
    // The wall-clock budget of one move; the game gives 150 ms.
    std::chrono::milliseconds budget{150};
    // A node budget as well when above 0: a search stopped by nodes answers the same everywhere.
    uint64_t maxNodes = 0;
    // Set by another thread to end the thinking at once with the move found so far.
    const std::atomic<bool>* stop = nullptr;
};

// A position to move in: a square board of `size` cells a side, listed row by row from the
// top-left (cell = row * size + column, as the referee numbers them).
struct EnginePosition {
    int size = 3;
    int link = 3;  // the run that wins
    // Only a run of exactly `link` wins; a longer one wins for nobody.
    bool exactLink = false;
    // The referee's early draw ends the game (a manager that referees itself has none).
    bool earlyDraw = true;
    std::vector<Side> cells;
    Side toMove = Side::X;

    int Stones() const {
        return static_cast<int>(
            std::count_if(cells.begin(), cells.end(), [](Side s) { return s != Side::None; }));
    }
};

// How a caller asks for the moves of a match: the limits of each move and the rules of its
// positions. Read before every move, so a caller (the engine protocol) may change them between
// moves.
struct EngineSettings {
    EngineLimits limits;
    bool exactLink = false;
    bool earlyDraw = true;
};
// Where the settings come from; empty means the game's own (EngineSettings{}).
using SettingsSource = std::function<EngineSettings()>;

// One computer opponent as the adapter, the tools, the tests and the benchmarks see it: a
// position in, a cell out.
class Engine {
public:
    Engine() = default;
    virtual ~Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The empty cell the engine plays for `position.toMove`, or -1 when it sees no move (no
    // run can be completed any more). The position must have an empty cell.
    virtual int Move(const EnginePosition& position, const EngineLimits& limits) = 0;
    // Starts thinking about `position` off the caller's thread where the engine can; a Move on
    // the same position then takes what was found, one on another position thinks afresh. The
    // engines that answer within a frame do nothing here.
    virtual void ThinkAhead(const EnginePosition& /*position*/, const EngineLimits& /*limits*/) {}
    // Whether Move on the position thought about would answer without waiting.
    virtual bool MoveReady() const { return true; }
    // Ends thinking begun by ThinkAhead at once; what it found is dropped.
    virtual void Stop() {}
};

// What an engine is built for: a board of `size` cells a side and a winning run of `link`. The
// heuristic engines read a tile grid that knows the order the stones came in; a caller that
// keeps one in step with the match (the adapter) lends it here, and the engine reads that grid
// (it must outlive the engine and be sized; their first-move routine ranks the cells by the
// stones it holds now, so a game lends it empty). Without one an engine keeps its own.
struct EngineSetup {
    int size = 3;
    int link = 3;
    GameEngine* grid = nullptr;
};

// Builds an engine for `setup`.
using EngineFactory = std::function<std::unique_ptr<Engine>(const EngineSetup& setup)>;

}  // namespace noughts::ai
