#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TempDir.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/store/Prefs.h"

namespace noughts::testing {

// Stores on a real settings file in a fresh data directory. Restart() ends the "process" (every
// singleton and the open store go) while the file stays, as a second run of the game sees it.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Restart();
        engine::Device::Reset();
        engine::Files::SetDataDir(dir_.path());
    }
    void TearDown() override { Restart(); }

    static void Restart() {
        engine::Scene::Reset();
        engine::ResetSingletons();
        engine::Prefs::CloseDefault();
    }

    // What a separate connection reads from the file: only committed values.
    std::string Stored(std::string_view key) const {
        engine::Prefs reader(dir_.path() / engine::Prefs::kFileName);
        return reader.GetString(key);
    }
    bool IsStored(std::string_view key) const {
        engine::Prefs reader(dir_.path() / engine::Prefs::kFileName);
        return reader.HasKey(key);
    }
    // Writes a value as an earlier run would have left it.
    void Store(std::string_view key, std::string_view text) {
        engine::Prefs writer(dir_.path() / engine::Prefs::kFileName);
        writer.SetString(key, text);
        writer.Commit();
    }

    TempDir dir_;
};

}  // namespace noughts::testing
