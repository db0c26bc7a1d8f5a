#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace noughts::app {

// `--level ROW,LINK,GRADE,MODE`: start straight into a match of that shape.
struct LevelOption {
    int row = 3;
    int link = 3;
    int grade = 0;
    int mode = 0;
};

// Parses "ROW,LINK,GRADE,MODE" (four integers); empty when the text is not that.
std::optional<LevelOption> ParseLevelOption(std::string_view text);
// Whether the setting can be played: a side of 3 to 9, a run of 3 to 5 no longer than the side,
// a grade of 1 to 3 (against the computer) and a mode of 1 or 2.
bool IsPlayable(const LevelOption& option);

// The options of `noughts play`, as the scene assembly and the harness see them.
struct PlayOptions {
    std::filesystem::path dataDir;       // empty: the default data directory
    std::optional<uint64_t> seed;        // empty: a seed from the clock
    std::filesystem::path onlineParams;  // empty: no analytics service, so no ads
    std::string promoUrl;                // base address of the promotion server; empty: none
    std::string packageId = "org.noughts.game";
    std::optional<LevelOption> level;
    std::filesystem::path review;  // a game record to open on the review screen; empty: none

    bool headless = false;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    int frames = -1;  // headless: frames to run before the script (-1: none given)
    bool fast = false;
};

// Builds the game's scene (canvas, screens, controller) in the current, empty scene. Called once
// per start of the application, and again by the harness after each Restart.
void BuildGameScene(const PlayOptions& options);

}  // namespace noughts::app
