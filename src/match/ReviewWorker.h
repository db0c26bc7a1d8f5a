#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ai/master/MasterHint.h"
#include "match/MatchReview.h"

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace noughts {

// A MatchReviewer run away from the frame loop. On the desktop it judges on a thread of its own,
// so no frame waits for the search; dropping the worker stops that thread inside its search
// (within a few hundred nodes) and joins it. The browser build has no threads: there each Poll
// judges positions for a slice of a few milliseconds (kSlice; at least one position, and a
// position's own search is not cut: its node budget bounds it), the frame's share of the work.
//
// The screen polls every frame and reads Judged and Result; both change only between positions.
class ReviewWorker {
public:
    ReviewWorker(int32_t size, int32_t link, int32_t opener, std::vector<int32_t> moves,
                 uint64_t maxNodes = ai::kHintNodes);
    ~ReviewWorker();
    ReviewWorker(const ReviewWorker&) = delete;
    ReviewWorker& operator=(const ReviewWorker&) = delete;

    // The frame's turn: in the browser build positions are judged until kSlice has passed; on
    // the desktop nothing.
    void Poll();
    static constexpr std::chrono::milliseconds kSlice{6};

    int32_t Judged() const { return judged_.load(std::memory_order_acquire); }
    int32_t Positions() const { return positions_; }
    bool Done() const { return Judged() == positions_; }
    // The review as far as it has got (MatchReviewer::Result of the positions judged).
    MatchReview Result() const;

private:
    void JudgeOne();

    MatchReviewer reviewer_;  // on the desktop only the worker thread touches it
    const int32_t positions_;
    std::atomic<int32_t> judged_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    MatchReview latest_;  // under mutex_
#ifndef __EMSCRIPTEN__
    std::thread thread_;
#endif
};

}  // namespace noughts
