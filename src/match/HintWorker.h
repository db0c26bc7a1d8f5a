#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ai/master/MasterHint.h"

namespace noughts::inline match {

// The hint searched away from the frame. On the desktop, ai::HintSearch's own thread. The
// browser build has no threads: there the position goes to the page's worker (PageWorker), whose
// copy of the game makes the same node-budgeted search, so the hint is the desktop's; where the
// page gives no worker, or it stops, the search runs on the frame as ai::HintSearch does there.
class HintWorker {
public:
    HintWorker() = default;
    ~HintWorker();
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;

    // Starts the search (stopping one still running).
    void Start(ai::HintPosition position, std::chrono::milliseconds budget, uint64_t maxNodes);
    // The hint once it is found, handed out once; nothing while the search runs.
    std::optional<ai::Hint> Take();
    // Waits for the search and hands out its hint. The page's worker cannot be waited for: its
    // hint is handed out by Take once it has come, and Wait gives nothing before.
    std::optional<ai::Hint> Wait();
    bool Running() const { return asked_.has_value() || local_.Running(); }
    // Ends the search at once; its hint is dropped.
    void Stop();

private:
    // Searches here instead (the worker stopped or answered nonsense).
    void SearchHere();

    ai::HintSearch local_;
    struct Asked {
        uint64_t id = 0;
        ai::HintPosition position;
        std::chrono::milliseconds budget{};
        uint64_t maxNodes = 0;
    };
    std::optional<Asked> asked_;
};

}  // namespace noughts::match
