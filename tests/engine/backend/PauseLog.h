#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace noughts::engine::testing {

// Every pause (true) and resume (false) the backend tells the scene's objects of.
class PauseLog : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

}  // namespace noughts::engine::testing
