#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ai/master/MasterHint.h"
#include "match/MatchReview.h"

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace noughts::engine {
class WorkerJobs;
}  // namespace noughts::engine

namespace noughts::inline match {

// A MatchReviewer run away from the frame loop. On the desktop it judges on a thread of its own,
// so no frame waits for the search; dropping the worker stops that thread inside its search
// (within a few hundred nodes) and joins it.
//
// The browser build has no threads: there the positions go to a copy of the game in a Web
// Worker of the page (engine::WorkerJobs), which makes the same node-budgeted searches and
// sends back each judgement; dropping the worker ends that copy at once. Where the page can give
// no worker, or it stops, each Poll judges positions on the frame for a slice of a few
// milliseconds (kSlice; at least one position, whose own search its node budget bounds).
//
// The screen polls every frame and reads Judged and Result; both change only between positions.
class ReviewWorker {
public:
    ReviewWorker(int32_t size, int32_t link, int32_t opener, std::vector<int32_t> moves,
                 uint64_t maxNodes = kReviewNodes);
    ~ReviewWorker();
    ReviewWorker(const ReviewWorker&) = delete;
    ReviewWorker& operator=(const ReviewWorker&) = delete;

    // The frame's turn: in the browser build the judgements the worker sent are taken (or,
    // without one, positions judged until kSlice has passed); on the desktop nothing.
    void Poll();
    static constexpr std::chrono::milliseconds kSlice{6};

    int32_t Judged() const { return judged_.load(std::memory_order_acquire); }
    int32_t Positions() const { return positions_; }
    bool Done() const { return Judged() == positions_; }
    // The review as far as it has got (MatchReviewer::Result of the positions judged).
    MatchReview Result() const;

    // A position's search as a job for another copy of the game, and its answer: the texts
    // between the page and its worker. The job holds the node budget, so the answer is the one
    // Step would give; a text that is not an answer reads as nothing.
    static std::string JudgeJob(const ai::HintPosition& position, uint64_t maxNodes);
    // The kind such a job is posted as (the hint's search is the same, HintWorker).
    static constexpr const char* kJudgeKind = "review.judge";
    static std::string AnswerJob(const std::string& job);
    static std::optional<ai::Judgement> ReadAnswer(const std::string& answer);

private:
    void JudgeOne();
    void Publish();
    void TakeAnswers();

    MatchReviewer reviewer_;  // on the desktop only the worker thread touches it
    const int32_t positions_;
    std::atomic<int32_t> judged_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    MatchReview latest_;  // under mutex_
#ifdef __EMSCRIPTEN__
    std::unique_ptr<engine::WorkerJobs> jobs_;
#else
    std::thread thread_;
#endif
};

}  // namespace noughts::match
