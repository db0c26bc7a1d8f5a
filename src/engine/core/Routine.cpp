#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace noughts::engine {

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait wait;
    wait.kind = WaitKind::Seconds;
    wait.resumeAt = Time::time() + w.seconds;
    return Awaiter{this, std::move(wait)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    RoutineWait wait;
    wait.kind = WaitKind::EndOfFrame;
    return Awaiter{this, std::move(wait)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    RoutineWait wait;
    wait.kind = WaitKind::NextFrame;
    return Awaiter{this, std::move(wait)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    RoutineWait wait;
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(w.predicate);
    return Awaiter{this, std::move(wait)};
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
    if (handle_) {
        handle_.destroy();
    }
}

}  // namespace noughts::engine
