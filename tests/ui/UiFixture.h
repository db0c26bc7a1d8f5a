#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace noughts::testing {

// A fresh process state per test: an empty scene, no singletons, no registered resources and a
// data directory of the test's own, with frames run by the fixed step.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetDataDir(dataDir_.path());
        engine::Log::SetStderr(false);
        engine::ResetEngine();
    }

    void TearDown() override { engine::ResetEngine(); }

    static void Frame(bool back = false) {
        engine::Scene::FrameHooks hooks;
        if (back) {
            hooks.input = [] { engine::Input::PressBack(); };
        }
        engine::Scene::Step(engine::Time::kFixedStep, hooks);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Runs frames until `seconds` of game time have passed.
    static void Advance(double seconds) {
        double until = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < until) {
            Frame();
        }
    }

    TempDir dataDir_;
};

}  // namespace noughts::testing
