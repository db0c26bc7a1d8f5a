/*
 * Turns each awaitable into a RoutineWait and manages ownership of the coroutine frame. The
 * Awaiter that await_transform returns moves the wait into the promise on suspension, where the
 * scheduler reads it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace noughts::engine {

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait due;
    due.kind = WaitKind::Seconds;
    // Fixed when the wait begins: 0.5 awaited at game time 2.0 is due at 2.5.
    due.resumeAt = Time::time() + w.seconds;
    return Awaiter{this, std::move(due)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    RoutineWait due;
    due.kind = WaitKind::EndOfFrame;
    return Awaiter{this, std::move(due)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    RoutineWait due;
    due.kind = WaitKind::NextFrame;
    return Awaiter{this, std::move(due)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    RoutineWait due;
    due.kind = WaitKind::Until;
    due.predicate = std::move(w.predicate);
    return Awaiter{this, std::move(due)};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Null after Release or a move, so the frame is not destroyed twice.
    if (handle_) {
        handle_.destroy();
    }
}

}  // namespace noughts::engine
