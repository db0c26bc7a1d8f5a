#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace noughts::ai {

// Why the master engine would play its hint cell, in the player's words (HintText), which
// count in the run length in play (N below).
enum class HintReason {
    WinsNow,      // "wins now": the cell completes a run
    BlocksRun,    // "blocks N in a row": it takes the cell where the opponent would complete one
    BlocksOpen,   // "blocks an open N-1": the opponent's stone there would make N-1 in a row
                  // with both ends free, or it answers such a threat
    TwoThreats,   // "makes two threats at once": a four with a three, two open threes and their
                  // kin for smaller runs, or a four whose forced block leaves another double
    ForcesReply,  // "forces a reply": a four, one cell from a run, the opponent must block
    BuildsLine,   // "builds toward a line": none of the above
    NoLineLeft,   // "no line can be completed: a draw": neither side can complete a run
};

// The player's text of a reason for a run of `link`, exactly as the match screen shows it.
std::string HintText(HintReason reason, int link);

// A position to hint: `cells` holds size * size entries numbered row by row from the top-left
// (the referee's numbering: row r, column c is r * size + c), each 0 for an empty cell or the
// code of a side; the two sides may be coded 1 and 2 either way round (the referee's piece codes
// will do), and `toMove` is the code of the side the hint is for.
struct HintPosition {
    int size = 3;
    int link = 3;
    std::vector<int> cells;
    int toMove = 1;
    // The referee's early draw applies (as in the game); off, the game goes on to a full board.
    bool earlyDraw = true;
};

struct Hint {
    // The empty cell the master engine would play for the side to move; -1 when the position
    // has no empty cell or is not a position of 3 to 9 cells a side and a run of 3 to 5 (then
    // the reason is NoLineLeft).
    int cell = -1;
    HintReason reason = HintReason::NoLineLeft;
};

// The master engine's move for the side to move and why, thinking for at most `budget` (the
// solver answers the small boards at once) and, when `maxNodes` is above 0, for at most that
// many nodes. Nothing is played; any input gives an answer.
//
// A search stopped by the clock depends on the machine; one stopped by nodes does not, so the
// same position gets the same hint everywhere (the match screen asks with kHintNodes).
// Setting `stop` (from another thread) ends the search at once with the move found so far.
Hint HintFor(const HintPosition& position,
             std::chrono::milliseconds budget = std::chrono::milliseconds(150),
             uint64_t maxNodes = 0, const std::atomic<bool>* stop = nullptr);

// A hint searched off the frame: on a worker thread with a stop flag on the desktop, within
// Start itself in the browser build, which has no threads (bounded there by the node budget).
class HintSearch {
public:
    HintSearch() = default;
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    // Starts the search (stopping one still running).
    void Start(HintPosition position, std::chrono::milliseconds budget, uint64_t maxNodes);
    // The hint once it is found, handed out once; nothing while the search runs or when none
    // was started.
    std::optional<Hint> Take();
    // Waits for the running search and hands out its hint; nothing when none was started.
    std::optional<Hint> Wait();
    bool Running() const { return job_ != nullptr; }
    // Ends a running search at once; its hint is dropped.
    void Stop();

private:
    struct Job {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        Hint hint;
        std::thread worker;
    };
    std::unique_ptr<Job> job_;
};

// The hint with what the search found about the position, for the side to move: `value` as the
// master engine counts it (beyond kJudgedDecided a decided game: above, the side to move wins;
// below its negative, it loses), 0 for a position without an empty cell.
struct Judgement {
    Hint hint;
    int value = 0;
};
inline constexpr int kJudgedDecided = 9900;

// HintFor with the value of the position: the same search, so the same cell and reason. A
// `stop` set by another thread ends the search early; the answer is then not to be used.
Judgement JudgeFor(const HintPosition& position,
                   std::chrono::milliseconds budget = std::chrono::milliseconds(150),
                   uint64_t maxNodes = 0, const std::atomic<bool>* stop = nullptr);

// The match screen's node budget for a hint: about half a second of an optimised build, three
// to four times what the computer's move may think. A position where only one quiet move holds
// may need that much before the search settles on it.
inline constexpr uint64_t kHintNodes = 2000000;

}  // namespace noughts::ai
