/*
 * Judges the positions of a match one after another and publishes the review so far after each.
 * Natively a thread does this from construction to the end or until the destructor stops it. In
 * the browser the constructor posts all searches to a worker, and Poll must be called repeatedly
 * to take in the answers. Without a working worker, Poll does the judging itself in short slices.
 */
#include "match/ReviewWorker.h"

#include <sstream>
#include <utility>

#include "engine/services/Log.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/WorkerJobs.h"
#endif

namespace noughts::inline match {

namespace {

#ifdef __EMSCRIPTEN__
// The worker's copy of the game answers the page's positions with this.
[[maybe_unused]] const bool kJudgeRegistered = [] {
    engine::WorkerJobs::Register(ReviewWorker::kJudgeKind, &ReviewWorker::AnswerJob);
    return true;
}();
#endif

}  // namespace

// positions_ and latest_ are read from reviewer_, so it must be declared before them. latest_ thus
// holds a result before anything is judged.
ReviewWorker::ReviewWorker(int32_t size, int32_t link, int32_t opener, std::vector<int32_t> moves,
                           uint64_t maxNodes)
    : reviewer_(size, link, opener, std::move(moves), maxNodes),
      positions_(reviewer_.Positions()),
      latest_(reviewer_.Result()) {
#ifdef __EMSCRIPTEN__
    jobs_ = std::make_unique<engine::WorkerJobs>();
    if (!jobs_->Running()) {
        engine::Log::Info("ReviewWorker: the page gives no worker; the review judges on the frame");
        jobs_.reset();
        return;
    }
    // Posted in index order, leaving out positions that need no search. TakeAnswers skips the same
    // ones, which is how an answer without an index finds its position.
    for (int32_t index = 0; index < positions_; ++index) {
        if (std::optional<ai::HintPosition> position = reviewer_.SearchAt(index)) {
            jobs_->Post(kJudgeKind, JudgeJob(*position, reviewer_.MaxNodes()));
        }
    }
#else
    thread_ = std::thread([this] {
        while (!stop_.load() && !reviewer_.Done()) {
            JudgeOne();
        }
    });
#endif
}

ReviewWorker::~ReviewWorker() {
    // Must come before the join, which would otherwise wait for the whole review.
    stop_.store(true);
#ifndef __EMSCRIPTEN__
    if (thread_.joinable()) {
        thread_.join();
    }
#endif
}

void ReviewWorker::Poll() {
#ifdef __EMSCRIPTEN__
    if (jobs_ != nullptr) {
        TakeAnswers();
        // Failure is looked at only after the answers already received are taken in. If
        // TakeAnswers gave up the worker, judging on the frame begins with the next Poll.
        if (jobs_ == nullptr || !jobs_->Failed()) {
            return;
        }
        engine::Log::Warning("ReviewWorker: the worker stopped; the review judges on the frame");
        jobs_.reset();
    }
    const auto start = std::chrono::steady_clock::now();
    while (!reviewer_.Done()) {
        JudgeOne();
        // The time is checked after a position, so each call makes progress, but may overrun
        // kSlice by the length of one search.
        if (std::chrono::steady_clock::now() - start >= kSlice) {
            break;
        }
    }
#endif
}

void ReviewWorker::TakeAnswers() {
#ifdef __EMSCRIPTEN__
    while (!reviewer_.Done()) {
        if (!reviewer_.SearchAt(reviewer_.Judged())) {
            JudgeOne();  // the referee's own end: no search
            continue;
        }
        std::optional<std::string> answer = jobs_->Take();
        if (!answer) {
            return;
        }
        std::optional<ai::Judgement> judgement = ReadAnswer(*answer);
        if (!judgement) {
            engine::Log::Warning(engine::Str("ReviewWorker: the worker answered '",
                                             answer->substr(0, 40),
                                             "'; the review judges on the frame"));
            // The position was not taken, so Judged still points at it and the frame judges it
            // again.
            jobs_.reset();
            return;
        }
        reviewer_.Take(*judgement);
        Publish();
    }
#endif
}

void ReviewWorker::JudgeOne() {
    reviewer_.Step(&stop_);
    Publish();
}

void ReviewWorker::Publish() {
    MatchReview review = reviewer_.Result();
    const int32_t judged = reviewer_.Judged();
    {
        // The review is copied before the lock is taken, so a caller of Result waits only for the
        // move.
        std::lock_guard<std::mutex> lock(mutex_);
        latest_ = std::move(review);
    }
    // Stored after latest_: a reader that loads this count with acquire finds a review at least
    // that far along.
    judged_.store(judged, std::memory_order_release);
}

MatchReview ReviewWorker::Result() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return latest_;
}

// The fields are separated by spaces and read back by position in AnswerJob, so both must change
// together. A 3x3 board with runs of 3, side 1 to move, no early draw and 1000 nodes begins "3 3 1
// 0 1000", followed by its cells.
std::string ReviewWorker::JudgeJob(const ai::HintPosition& position, uint64_t maxNodes) {
    std::ostringstream out;
    out << position.size << ' ' << position.link << ' ' << position.toMove << ' '
        << (position.earlyDraw ? 1 : 0) << ' ' << maxNodes;
    for (int cell : position.cells) {
        out << ' ' << cell;
    }
    return out.str();
}

std::string ReviewWorker::AnswerJob(const std::string& job) {
    std::istringstream in(job);
    ai::HintPosition position;
    int earlyDraw = 1;
    uint64_t maxNodes = 0;
    in >> position.size >> position.link >> position.toMove >> earlyDraw >> maxNodes;
    position.earlyDraw = earlyDraw != 0;
    for (int cell = 0; in >> cell;) {
        position.cells.push_back(cell);
    }
    // JudgeFor answers any position, one of no game too (with no cell).
    const ai::Judgement j = MatchReviewer::Search(position, maxNodes);
    std::ostringstream out;
    out << j.hint.cell << ' ' << static_cast<int>(j.hint.reason) << ' ' << j.value;
    return out.str();
}

std::optional<ai::Judgement> ReviewWorker::ReadAnswer(const std::string& answer) {
    std::istringstream in(answer);
    ai::Judgement j;
    int reason = -1;
    char tail = 0;
    // Exactly three numbers are accepted: "4 1 0 x" fails because a character is left over. The
    // range check relies on WinsNow being the lowest reason and NoLineLeft the highest; a reason
    // added outside them would be refused.
    if (!(in >> j.hint.cell >> reason >> j.value) || (in >> tail) ||
        reason < static_cast<int>(ai::HintReason::WinsNow) ||
        reason > static_cast<int>(ai::HintReason::NoLineLeft)) {
        return std::nullopt;
    }
    j.hint.reason = static_cast<ai::HintReason>(reason);
    return j;
}

}  // namespace noughts::match
