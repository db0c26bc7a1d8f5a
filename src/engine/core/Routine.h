#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace noughts::engine {

// What a suspended routine waits for. Each awaitable below fills one of these in the routine's
// promise; the scene's scheduler reads it to decide when to resume.
struct WaitForSeconds {
    double seconds;
};
struct WaitForEndOfFrame {};
// Resumes in the routine phase of the next frame.
struct NextFrame {};
// Resumes in the first routine phase (from the next frame on) in which `predicate` holds.
// Await a named WaitUntil, not a temporary one, when the predicate owns anything (a shared_ptr
// capture): GCC 12 destroys a temporary of a co_await expression twice.
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class WaitKind { None, Seconds, EndOfFrame, NextFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;  // Seconds: game time at or after which to resume
    std::function<bool()> predicate;
    int64_t suspendedInFrame =
        -1;  // never resumed in the frame it suspended in (end of frame aside)
};

// A timed routine: a C++20 coroutine returning Routine, handed to Component::StartCoroutine.
//
//     Routine UIDialog::Opening() {
//         co_await WaitForSeconds{0.5};
//         OnShow();
//     }
//
// The routine runs at once up to its first co_await, then on the frame loop. It may only
// co_await the four waits above. A routine lives in its coroutine frame: a member function
// coroutine keeps `this`, which stays valid because routines die with their component.
// Lambda coroutines must not capture by reference anything that dies before the routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Awaiter {
            promise_type* promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept { promise->wait = std::move(wait); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitUntil w);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over; the caller destroys it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine for Component::StopCoroutine; 0 is "no routine".
using RoutineId = uint64_t;

}  // namespace noughts::engine
