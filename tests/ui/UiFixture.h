#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Resources.h"

namespace noughts::testing {

// A fresh process state per test: an empty scene, no singletons, no registered resources and a
// data directory of the test's own, with frames run by the fixed step.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("noughts_ui_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        engine::Files::SetDataDir(dataDir_);
        engine::Log::SetStderr(false);
        Fresh();
    }

    void TearDown() override {
        Fresh();
        engine::Prefs::CloseDefault();
        std::filesystem::remove_all(dataDir_);
    }

    static void Fresh() {
        engine::Scene::Reset();
        engine::ResetSingletons();
        engine::Resources::Clear();
    }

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

    std::filesystem::path dataDir_;
};

}  // namespace noughts::testing
