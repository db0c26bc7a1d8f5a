#pragma once

#include <functional>
#include <vector>

namespace noughts::engine {

// A list of listeners, the way buttons, toggles and dropdowns report what happened. A listener
// may add or remove listeners while it runs; those changes apply from the next Invoke.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    bool empty() const { return listeners_.empty(); }
    void Invoke(Args... args) const {
        std::vector<Listener> now = listeners_;
        for (const Listener& l : now) {
            l(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace noughts::engine
