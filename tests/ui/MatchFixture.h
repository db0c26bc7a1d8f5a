#pragma once

// Whole matches on the headless application: a fixture that starts it on a level of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "TempDir.h"
#include "app/headless/Harness.h"
#include "engine/backend/ResetEngine.h"
#include "match/DataBoard.h"
#include "ui/GameContrl.h"
#include "ui/UIGame.h"

namespace noughts {

// The opening animation of the match screen, and a little more.
constexpr double kOpened = 0.3;

// The referee of the match on show.
inline const DataBoard& Referee() {
    return GameContrl::gGameCtrl->uiGame->session.Board();
}

class MatchFixture : public ::testing::Test {
protected:
    // The application started straight into a match of `level` ("ROW,LINK,GRADE,MODE"), or at
    // the menu when `level` is empty, on `dataDir` (the test's own when empty).
    void Start(std::optional<std::string> level, std::filesystem::path dataDir = {}) {
        app::PlayOptions options = app::Harness::DefaultOptions();
        if (level) {
            options.level = app::ParseLevelOption(*level);
            ASSERT_TRUE(options.level.has_value());
        }
        options.dataDir = dataDir.empty() ? dataDir_.path() : std::move(dataDir);
        h.reset();
        engine::ResetEngine();
        h = std::make_unique<app::Harness>(options);
    }

    void TearDown() override {
        h.reset();
        engine::ResetEngine();
    }

    int Pieces(const char* piece) const {
        int n = 0;
        for (int i = 0; i < 81; ++i) {
            std::string cell = "UIGame/Cell" + std::to_string(i);
            if (h->Find(cell) == nullptr) {
                break;
            }
            n += h->IsActive(cell + "/" + piece) ? 1 : 0;
        }
        return n;
    }
    bool Has(int cell, const char* piece) const {
        return h->IsActive("UIGame/Cell" + std::to_string(cell) + "/" + piece);
    }
    void ClickCell(int cell) {
        ASSERT_TRUE(h->Click("UIGame/Cell" + std::to_string(cell))) << h->LastError();
    }
    std::string Score() const { return h->Text("UIGame/mScoreTxt").value_or("?"); }

    testing::TempDir dataDir_;  // outlives the harness
    std::unique_ptr<app::Harness> h;
};

}  // namespace noughts
