#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace noughts::engine {

// One piece of work done away from the frame loop (decoding a picture, reading a big document):
// on the desktop on a thread of its own, so no frame waits for it; in the browser build, which
// has no threads, at once on the caller's frame, so the work itself must be bounded there.
//
// The loop polls done() and then takes the value. Dropping the last handle of unfinished work
// lets the thread finish alone; its result is then thrown away.
template <typename T>
class OffLoop {
public:
    template <typename Work>
    static std::shared_ptr<OffLoop> Run(Work work) {
        auto job = std::shared_ptr<OffLoop>(new OffLoop);
        auto state = job->state_;
#ifdef __EMSCRIPTEN__
        state->value.emplace(work());
        state->done.store(true, std::memory_order_release);
#else
        std::thread([state, work = std::move(work)]() mutable {
            state->value.emplace(work());
            state->done.store(true, std::memory_order_release);
        }).detach();
#endif
        return job;
    }

    bool done() const {
        return state_->done.load(std::memory_order_acquire);
    }
    // The result; only once done().
    T& value() {
        return *state_->value;
    }

private:
    struct State {
        std::atomic<bool> done{false};
        std::optional<T> value;
    };
    OffLoop() : state_(std::make_shared<State>()) {}
    std::shared_ptr<State> state_;
};

}  // namespace noughts::engine
