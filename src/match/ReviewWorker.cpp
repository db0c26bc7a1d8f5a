#include "match/ReviewWorker.h"

#include <utility>

namespace noughts {

ReviewWorker::ReviewWorker(int32_t size, int32_t link, int32_t opener, std::vector<int32_t> moves,
                           uint64_t maxNodes)
    : reviewer_(size, link, opener, std::move(moves), maxNodes),
      positions_(reviewer_.Positions()),
      latest_(reviewer_.Result()) {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([this] {
        while (!stop_.load() && !reviewer_.Done()) {
            JudgeOne();
        }
    });
#endif
}

ReviewWorker::~ReviewWorker() {
    stop_.store(true);
#ifndef __EMSCRIPTEN__
    if (thread_.joinable()) {
        thread_.join();
    }
#endif
}

void ReviewWorker::Poll() {
#ifdef __EMSCRIPTEN__
    const auto start = std::chrono::steady_clock::now();
    while (!reviewer_.Done()) {
        JudgeOne();
        if (std::chrono::steady_clock::now() - start >= kSlice) {
            break;
        }
    }
#endif
}

void ReviewWorker::JudgeOne() {
    reviewer_.Step(&stop_);
    MatchReview review = reviewer_.Result();
    const int32_t judged = reviewer_.Judged();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        latest_ = std::move(review);
    }
    judged_.store(judged, std::memory_order_release);
}

MatchReview ReviewWorker::Result() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return latest_;
}

}  // namespace noughts
