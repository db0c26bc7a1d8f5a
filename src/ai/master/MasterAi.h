#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "ai/Engine.h"
#include "ai/master/MasterBoard.h"
#include "ai/master/MasterLimits.h"
#include "ai/master/MasterPlayer.h"

namespace noughts::ai {

// The master engine behind the engines' face: it thinks with MasterPlayer on the position it is
// given, by the limits and the rules that come with it. A player (and its search table) lasts
// while the rules stay the same.
class MasterAi : public Engine {
public:
    MasterAi() = default;
    // Stops a search still running on its worker thread and waits for it (a few hundred nodes).
    ~MasterAi() override;

    int Move(const EnginePosition& position, const EngineLimits& limits) override;
    // On the desktop the search runs on a worker thread with a stop flag; the browser build has
    // no threads, and there Move searches within the frame, bounded by the budget.
    void ThinkAhead(const EnginePosition& position, const EngineLimits& limits) override;
    bool MoveReady() const override;
    void Stop() override;

private:
    // A search running on a worker thread, for the position of `key`.
    struct Pending {
        uint64_t key = 0;
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        master::MasterThought thought;
        std::thread worker;
    };
    // The board of `position`, or nothing on a full board. Renews the player when the rules
    // changed.
    std::optional<master::MasterBoard> BoardOf(const EnginePosition& position);
    // The search's move for the side to move on `board`.
    int BestMove(master::MasterBoard& board, const EngineLimits& limits);

    master::MasterThought thought_;
    std::unique_ptr<master::MasterPlayer> player_;
    master::MasterRules playerRules_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace noughts::ai
