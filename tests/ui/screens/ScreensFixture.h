#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/headless/Harness.h"
#include "match/DataAI.h"
#include "match/DataBoard.h"
#include "match/DataPlayer.h"
#include "ui/GameContrl.h"
#include "ui/UIGame.h"

namespace noughts::testing {

// Plays X by a fixed list of preferred cells, the first empty one each turn, so that a match
// against "the computer" has a known course.
class ScriptedX : public DataPlayer {
public:
    explicit ScriptedX(std::vector<int32_t> preferred) : preferred_(std::move(preferred)) {
        piece = 2;
        isAI = true;
    }
    int32_t GetHitCell(const DataBoard& board) override {
        for (int32_t cell : preferred_) {
            if (board.IsCellEmpty(cell)) {
                return cell;
            }
        }
        ADD_FAILURE() << "the scripted opponent has no empty cell left";
        return 0;
    }

private:
    std::vector<int32_t> preferred_;
};

// The whole application on the headless backend, started and settled on the menu.
class ScreensTest : public ::testing::Test {
protected:
    // Long enough for any open or close animation and the match's half-second delays.
    static constexpr double kSettle = 0.6;

    void SetUp() override { Start(Options()); }

    // The harness's defaults on the data directory `dir`.
    static app::PlayOptions On(const std::filesystem::path& dir) {
        app::PlayOptions options = app::Harness::DefaultOptions();
        options.dataDir = dir;
        return options;
    }
    // The harness's defaults on a data directory of this test's own, the same at every call (so
    // a second start finds what the first one left), kept when the test fails.
    app::PlayOptions Options() {
        if (!dataDir_) {
            dataDir_.emplace();
        }
        return On(dataDir_->path());
    }

    void Start(const app::PlayOptions& options) {
        h = std::make_unique<app::Harness>(options);
        h->Advance(kSettle);
    }

    GameContrl& Ctrl() { return *GameContrl::gGameCtrl; }
    UIGame& Game() { return *Ctrl().uiGame; }

    // Presses the view and lets the screens settle.
    void Press(const std::string& path) {
        ASSERT_TRUE(h->Click(path)) << path << ": " << h->LastError();
        h->Advance(kSettle);
    }
    void BackAndSettle() {
        h->Back();
        h->Advance(kSettle);
    }

    std::string TextAt(const std::string& path) { return h->Text(path).value_or("<no text>"); }

    // Once the match screen has made its participants, the computer's moves come from `cells`.
    void ScriptComputer(std::vector<int32_t> cells) {
        for (int frame = 0; frame < 240; ++frame) {
            if (Game().session.playerX != nullptr &&
                dynamic_cast<DataAI*>(Game().session.playerX.get())) {
                Game().session.playerX = std::make_unique<ScriptedX>(std::move(cells));
                return;
            }
            h->Frames(1);
        }
        FAIL() << "the match screen never made its computer participant";
    }

    // Clicks cell `cell` as soon as the match is in state `turn`.
    void PlayWhenTurn(UIGame::State turn, int32_t cell) {
        for (int frame = 0; frame < 240 && Game().session.state() != turn; ++frame) {
            h->Frames(1);
        }
        ASSERT_EQ(Game().session.state(), turn) << "cell " << cell;
        ASSERT_TRUE(h->Click("UIGame/Cell" + std::to_string(cell))) << h->LastError();
    }

    // O takes the top row of a 3x3 board against the scripted computer, which keeps out of
    // its way; ends with the result dialog showing.
    void WinTopRowAsO() {
        for (int32_t cell : {0, 1, 2}) {
            PlayWhenTurn(UIGame::State::playerO_turn, cell);
        }
        h->Advance(kSettle + 0.5);
        ASSERT_TRUE(h->IsActive("UITipGameScore"));
    }

    // The three moves of each side that end a 3x3 campaign match with O's win; X's cells make
    // no run of their own.
    static std::vector<int32_t> HarmlessX() { return {3, 5, 7, 8, 6, 4}; }

    // Menu -> level select -> bar of level `id`; the computer plays HarmlessX.
    void StartCampaignLevel(int id) {
        Press("UIMenu/Levels");
        Press("UILevel/UILevelBar" + std::to_string(id));
        ScriptComputer(HarmlessX());
    }

    // From a result dialog after a win: the rating prompt (if it asks) is dismissed, then a
    // repeat starts.
    void DismissRatingIfAsked() {
        if (h->IsActive("UITipRate")) {
            Press("UITipRate/Continue");
        }
    }

    std::optional<TempDir> dataDir_;  // made on first use; outlives the harness
    std::unique_ptr<app::Harness> h;
};

}  // namespace noughts::testing
