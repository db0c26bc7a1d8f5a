/*
 * Runs one hint search at a time, either as a job posted to the page's worker or in the local
 * search. While asked_ is set the worker is polled for the answer; otherwise local_ is asked. Take
 * is called repeatedly, and moves the search to local_ when the worker fails or its answer cannot
 * be read.
 */
#include "match/HintWorker.h"

#include <string>
#include <utility>

#include "engine/services/Log.h"
#include "match/PageWorker.h"
#include "match/ReviewWorker.h"

namespace noughts::inline match {

HintWorker::~HintWorker() {
    Stop();
}

void HintWorker::Start(ai::HintPosition position, std::chrono::milliseconds budget,
                       uint64_t maxNodes) {
    Stop();
    if (PageWorker::Usable("HintWorker")) {
        // The job is built before position is moved into asked_, which keeps the whole request so
        // that SearchHere can repeat it.
        const uint64_t id =
            PageWorker::Post(ReviewWorker::kJudgeKind, ReviewWorker::JudgeJob(position, maxNodes));
        asked_ = Asked{id, std::move(position), budget, maxNodes};
        return;
    }
    local_.Start(std::move(position), budget, maxNodes);
}

std::optional<ai::Hint> HintWorker::Take() {
    if (!asked_) {
        return local_.Take();
    }
    if (std::optional<std::string> answer = PageWorker::Answer(asked_->id)) {
        std::optional<ai::Judgement> judged = ReviewWorker::ReadAnswer(*answer);
        if (judged) {
            engine::Log::Info("HintWorker: the hint was searched in the worker");
            PageWorker::Drop(asked_->id);
            asked_.reset();
            return judged->hint;
        }
        engine::Log::Warning(engine::Str("HintWorker: the worker answered '",
                                         engine::OutsideText(*answer),
                                         "'; the hint is searched on the frame"));
        SearchHere();
        return local_.Take();
    }
    // Looked at only after the answer, so one that arrived before the worker stopped is still
    // used.
    if (PageWorker::Failed()) {
        engine::Log::Warning("HintWorker: the worker stopped; the hint is searched on the frame");
        SearchHere();
        return local_.Take();
    }
    return std::nullopt;
}

std::optional<ai::Hint> HintWorker::Wait() {
    if (asked_) {
        return Take();
    }
    return local_.Wait();
}

// Needs asked_ to be set; the request is moved out first because reset destroys it.
void HintWorker::SearchHere() {
    Asked asked = std::move(*asked_);
    PageWorker::Drop(asked.id);
    asked_.reset();
    local_.Start(std::move(asked.position), asked.budget, asked.maxNodes);
}

void HintWorker::Stop() {
    if (asked_) {
        PageWorker::Drop(asked_->id);
        asked_.reset();
    }
    local_.Stop();
}

}  // namespace noughts::match
