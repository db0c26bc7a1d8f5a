#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/Engine.h"
#include "ai/Side.h"
#include "app/tools/Arena.h"

namespace noughts::app {

// What a manager said of the time (INFO timeout_turn, timeout_match, time_left, in
// milliseconds); negative when it did not say.
struct BrainClock {
    int timeoutTurnMs = -1;
    int timeoutMatchMs = -1;
    int timeLeftMs = -1;
};

// The master engine's budget for its next move with `cellsLeft` empty cells: the turn limit
// (150 ms when none is given) and, once time_left is said, its share of what is left over our
// moves still to come, whether or not a match limit was said too (before the first time_left, a
// match limit above 0 counts as what is left); a margin is kept from each for reading, writing
// and starting the move. Never below 1 ms.
std::chrono::milliseconds MasterBudgetFor(const BrainClock& clock, int cellsLeft);

// A text session of the protocol gomoku managers use to drive engines: one command per line in,
// one answer per line out. Our stones are X on the referee, the manager's stones are O; every
// move we answer comes from the computer participant the match screen uses.
//
// The manager referees: the game goes on while an empty cell is left and nobody has completed a
// run (the game's early draw does not end it here). An engine that reads its settings (the
// master engine) takes its budget from INFO timeout_turn, timeout_match and time_left, and
// follows INFO rule 1 (only a run of exactly the length wins); the other engines keep their own
// rule, a run of the length or longer.
class Brain {
public:
    Brain(EngineKind engine, int link);

    // Handles one input line (a trailing CR is dropped) and writes its answer, if any, to `out`.
    // Answers false once the session should end (END).
    bool HandleLine(std::string_view line, std::ostream& out);

private:
    struct Stone {
        int cell;
        ai::Side side;
    };

    void Start(std::string_view args, std::ostream& out);
    void Begin(std::ostream& out);
    void Turn(std::string_view args, std::ostream& out);
    void BoardLine(std::string_view line);
    void BoardDone(std::ostream& out);
    void Takeback(std::string_view args, std::ostream& out);
    void Restart(std::ostream& out);

    // The cell of "x,y", or the reason it is not one.
    std::optional<int> ParseCell(std::string_view text, std::string& error) const;
    // The cell of a TURN or TAKEBACK argument; nothing, with the ERROR line written, when no game
    // is started or the argument is malformed.
    std::optional<int> CellOfStartedGame(std::string_view args, std::ostream& out) const;
    // Replays `stones_` on a fresh referee and computer participant.
    void Replay();
    // Asks the computer participant for our move, plays it and writes "x,y".
    void AnswerMove(std::ostream& out);
    bool Started() const { return table_ != nullptr; }
    // Whether a run is completed (by the rule of the engine in play) or the board is full.
    bool GameOver() const;
    void Info(std::string_view args, std::ostream& out);

    EngineKind engine_;
    int link_;
    int size_ = 0;
    std::unique_ptr<ArenaTable> table_;
    std::vector<Stone> stones_;
    bool inBoard_ = false;
    std::vector<Stone> boardStones_;
    // The first bad line of the BOARD block being read, answered once at DONE.
    std::string boardError_;
    BrainClock clock_;
    bool exactLink_ = false;
    // Read before each move by an engine that reads settings (the master engine).
    std::shared_ptr<ai::EngineSettings> master_;
};

// Runs a whole session on `in` and `out`, flushing after every answer. Ends on END or end of input.
void RunBrain(std::istream& in, std::ostream& out, EngineKind engine, int link);

}  // namespace noughts::app
