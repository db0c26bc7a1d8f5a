#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "ai/AIEngine.h"
#include "ai/master/MasterBoard.h"
#include "ai/master/MasterLimits.h"
#include "ai/master/MasterPlayer.h"

namespace noughts::ai {

// How the master engine is asked to play: its budget per move and the rule it wins by. Read
// before every move, so a caller (the engine protocol) may change them between moves.
struct MasterSettings {
    master::MasterLimits limits;
    bool exactLink = false;
    // The referee's early draw ends the game; a manager that referees itself does not use it.
    bool earlyDraw = true;
};

// The master engine behind the engines' common face: it reads the tile grid, thinks with
// MasterPlayer and answers a position of its own cross board. It uses no strategies and none of
// the evaluation boards of the other engines.
class MasterAi : public AIEngine {
public:
    using SettingsSource = std::function<MasterSettings()>;

    // Plays at the game's settings (150 ms a move, the referee's rules).
    MasterAi(int w, int h, int symbolsToWin, GameEngine& gameEngine);
    MasterAi(int w, int h, int symbolsToWin, GameEngine& gameEngine, SettingsSource settings);
    // Stops a search still running on its worker thread and waits for it (a few hundred nodes).
    ~MasterAi() override;

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
    Position* GetBestMove() override;
    // On the desktop the search runs on a worker thread with a stop flag; the browser build has
    // no threads, and there GetBestMove searches within the frame, bounded by the budget.
    void ThinkAhead() override;
    bool MoveReady() const override;

private:
    // A search running on a worker thread, for the position of `key`.
    struct Pending {
        uint64_t key = 0;
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        master::MasterThought thought;
        std::thread worker;
    };
    // The grid's position for the side to move, or nothing on a full board. Renews the player
    // when the rules changed.
    std::optional<master::MasterBoard> GridPosition(const MasterSettings& settings);
    void StopPending();

    GameEngine& grid_;
    SettingsSource settings_;
    master::MasterThought thought_;
    std::unique_ptr<master::MasterPlayer> player_;
    master::MasterRules playerRules_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace noughts::ai
