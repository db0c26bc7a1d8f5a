/*
 * Defines the play subcommand and carries a run from its options to an exit status. CLI11 fills a
 * shared PlayArgs, then Play checks everything that can be checked up front and hands over to
 * RunScripted or RunWindow. RunWindow itself turns to RunScripted when a script, a screenshot or a
 * frame count is given, so only a plain interactive game uses the window's own loop. Status 2
 * marks unusable arguments, 1 a run that failed, and 3 a run whose settings changes were lost.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "app/BuildInfo.h"
#include "app/Commands.h"
#include "app/headless/Harness.h"
#include "app/headless/ScriptRunner.h"
#include "app/scene/AppSetup.h"
#include "app/scene/GameScene.h"
#include "app/scene/art/AppIcon.h"
#include "app/tools/OptionChecks.h"
#include "data/GameFiles.h"
#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Fonts.h"

namespace noughts::app {
namespace {

// The level and window size stay text until Play parses them, and an empty string means the option
// was not given.
struct PlayArgs {
    PlayOptions options;
    uint64_t seed = 0;
    std::string level;
    std::string windowSize;
};

// Checks the environment only, without opening anything. A variable that is set but empty counts
// as unset.
bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') {
        return true;  // an explicit driver (offscreen, kmsdrm...) decides for itself
    }
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

// Why `dir` cannot hold the game's files (made when missing, then written to), or nothing.
std::optional<std::string> UnusableDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // This test decides, not the result of the creation: a directory that already exists passes,
    // and a plain file in its place is refused.
    if (!std::filesystem::is_directory(dir, ec)) {
        return std::string(ec ? ec.message() : "not a directory");
    }
    const std::filesystem::path probe = dir / ".noughts-write-test";
    {
        // The flush pushes the text out of the stream's buffer, so a failing write shows up here.
        // The inner block closes the file before it is removed.
        std::ofstream out(probe);
        if (!(out << "ok") || !out.flush()) {
            return std::string("cannot write there");
        }
    }
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

// Window managers scale the window's icon to their title bars and task switchers.
constexpr int kWindowIconSize = 128;

// 8192 itself is still accepted; 8193 is refused.
constexpr int kLargestSide = 8192;

constexpr const char* kNoDisplay =
    "noughts: no display to open a window on; run with --headless to play without one";

// A script, a screenshot or a number of frames, headless or in the window.
int RunScripted(const PlayOptions& o, std::optional<engine::WindowGeometry> window,
                std::optional<engine::WindowGeometry> headlessSize = std::nullopt) {
    HarnessSettings settings;
    settings.logToStderr = true;
    settings.paced = !o.fast;
    settings.window = window;
    settings.lockDataDir = true;
    // In the window this is skipped, since the size then comes from the window geometry.
    if (o.headless && headlessSize) {
        settings.headlessSize = engine::Vec2{static_cast<float>(headlessSize->width),
                                             static_cast<float>(headlessSize->height)};
    }
    Harness harness(o, settings);
    // Checked before the window, so a data directory that is already in use is reported as that
    // and not as a missing display.
    if (!harness.LockError().empty()) {
        std::cerr << "noughts: " << harness.LockError() << '\n';
        return 1;
    }
    if (window && harness.Window() == nullptr) {
        std::cerr << kNoDisplay << " (" << harness.OpenError() << ")\n";
        return 1;
    }
    // A negative count means that --frames was not given. These frames run before the script, so
    // --frames 10 with a script plays 10 frames and then its first command.
    if (o.frames > 0) {
        harness.Frames(o.frames);
    }
    int rc = 0;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "noughts: cannot read the script " << o.script.string() << '\n';
            return 1;
        }
        ScriptRunner runner(harness);
        // The script's own status becomes the status of the run.
        rc = runner.Run(in, std::cerr);
    } else if (o.frames < 0 && o.screenshot.empty()) {
        // Nothing asked for: run like the window until the application quits.
        while (!harness.QuitRequested()) {
            harness.Frames(1);
        }
    } else if (o.frames < 0) {
        // A screenshot alone still needs one frame, so that there is something drawn to save. With
        // --frames 0 not even this one runs.
        harness.Frames(1);
    }
    // A failed script leaves no screenshot, and a screenshot that cannot be saved turns a success
    // into status 1.
    if (rc == 0 && !o.screenshot.empty() && !harness.Screenshot(o.screenshot)) {
        std::cerr << "noughts: " << harness.LastError() << '\n';
        rc = 1;
    }
    return rc;
}

int RunWindow(const PlayOptions& o, std::optional<engine::WindowGeometry> size) {
    // Tested first, so that without a display the run ends before it touches the data directory or
    // the log.
    if (!HasDisplay()) {
        std::cerr << kNoDisplay << '\n';
        return 1;
    }
    // Zero counts as given here, so --frames 0 takes the scripted path and does not open an
    // interactive game.
    bool scripted = !o.script.empty() || !o.screenshot.empty() || o.frames >= 0;
    if (scripted) {
        // A fixed size unless one is given: a script's screenshots do not depend on the display.
        return RunScripted(o, size ? size
                                   : engine::WindowGeometry{engine::SdlBackend::kDefaultWidth,
                                                            engine::SdlBackend::kDefaultHeight});
    }
    if (auto warning = AppSetup::Prepare(o)) {
        engine::Log::Warning(*warning);
    }
    // Prepare has to come first, because it sets the directory that is locked here. The scripted
    // path gets its lock through the harness settings instead.
    if (auto error = engine::Files::LockDataDir()) {
        std::cerr << "noughts: " << *error << '\n';
        return 1;
    }
    engine::SdlBackend window;
    window.SetIdentity(BuildInfo::kAppId, AppIcon::Draw(kWindowIconSize));
    // A size from the command line wins over the one remembered from an earlier run.
    if (auto error = window.Open("noughts", size ? size : AppSetup::RememberedWindow())) {
        std::cerr << kNoDisplay << " (" << *error << ")\n";
        return 1;
    }
    AppSetup::StartScene(o);
    // The handler keeps a reference to the options, which outlive the loop because they belong to
    // the caller's PlayArgs.
    engine::Application::SetRestartHandler([&o] { AppSetup::StartScene(o); });
    window.Run();
    // Cleared once the loop is over, so no restart can build a scene during shutdown.
    engine::Application::SetRestartHandler(nullptr);
    AppSetup::RememberWindow(window.Geometry());
    engine::Log::Info("noughts: the window closed");
    engine::Prefs::CloseDefault();
    return 0;
}

// The exit status of a run that otherwise succeeded but could not save every settings change.
constexpr int kExitChangesLost = 3;

// A run never ends as if it had kept what it could not save: once the settings store is closed,
// changes it lost turn a success into kExitChangesLost, with one line saying how many.
int WithLostChanges(int rc) {
    engine::Prefs::CloseDefault();
    const size_t lost = engine::Prefs::LostChanges();
    if (lost == 0) {
        return rc;
    }
    std::cerr << "noughts: " << lost << " settings changes could not be saved and are lost\n";
    // An earlier failure keeps its own status: with two lost changes, 0 becomes 3 but 1 stays 1.
    // The message is printed either way.
    return rc != 0 ? rc : kExitChangesLost;
}

// Runs the checks from cheap to costly and returns at the first problem, before a scene or window
// exists. Only a run that really started passes through WithLostChanges.
int Play(PlayArgs& args) {
    PlayOptions& o = args.options;
    if (!args.level.empty()) {
        // Parsing settles only the shape of the text; IsPlayable below judges the values, so each
        // kind of mistake gets its own message.
        o.level = ParseLevelOption(args.level);
        if (!o.level) {
            std::cerr << "noughts: --level wants ROW,LINK,GRADE,MODE, not '" << args.level << "'\n";
            return 2;
        }
        if (!IsPlayable(*o.level)) {
            std::cerr
                << "noughts: --level " << args.level
                << " cannot be played: a side of 3 to 9, a run of 3 to 5 no longer than "
                   "the side, a grade of 1 to 4 (4: master) and a mode of 1 (two players) or 2\n";
            return 2;
        }
    }
    std::optional<engine::WindowGeometry> size;
    if (!args.windowSize.empty()) {
        int w = 0;
        int h = 0;
        char tail = 0;
        // The trailing %c catches leftover text: "800x600" converts 2 fields and passes,
        // "800x600px" converts 3 and "800" only 1, and both are refused.
        if (std::sscanf(args.windowSize.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 ||
            h <= 0) {
            std::cerr << "noughts: --window-size wants WIDTHxHEIGHT, not '" << args.windowSize
                      << "'\n";
            return 2;
        }
        // Bounded: headless draws into a picture of that size, held in memory.
        if (w > kLargestSide || h > kLargestSide) {
            std::cerr << "noughts: --window-size " << args.windowSize << " is larger than "
                      << kLargestSide << " on a side\n";
            return 2;
        }
        size = engine::WindowGeometry{w, h};
    }
    // Checked for headless runs too, as they also draw text into their pictures.
    if (auto problem = engine::Fonts::Problem()) {
        std::cerr << "noughts: " << *problem << '\n';
        return 1;
    }
    if (!o.script.empty() && !std::filesystem::is_regular_file(o.script)) {
        std::cerr << "noughts: the script " << o.script.string() << " is not a readable file\n";
        return 2;
    }
    if (!o.review.empty()) {
        // The record is read only to report a bad file now; its contents are dropped, and the
        // options carry just the path onward.
        auto read = GameFiles::Read(o.review);
        if (const auto* why = std::get_if<std::string>(&read)) {
            std::cerr << "noughts: --review " << o.review.string() << ": " << *why << '\n';
            return 2;
        }
    }
    if (!o.dataDir.empty()) {
        // An explicit data directory that cannot be used is an error, not a run without files.
        if (auto problem = UnusableDataDir(o.dataDir)) {
            std::cerr << "noughts: --data-dir " << o.dataDir.string() << ": " << *problem << '\n';
            return 2;
        }
    }
#ifdef __EMSCRIPTEN__
    // The browser path returns directly, without the lost-changes check that follows the other
    // runs.
    if (!o.headless) {
        return PlayInBrowser(o);  // the page's canvas is the window
    }
#endif
    // Headless, --window-size is the size of the picture the screens are drawn into.
    const int rc = o.headless ? RunScripted(o, std::nullopt, size) : RunWindow(o, size);
    return WithLostChanges(rc);
}

}  // namespace

void AddPlayCommand(CLI::App& app) {
    // The options write straight into this object while parsing, after this function has returned.
    // The lambdas hold copies of the pointer, which keep it and the reference below alive until
    // then.
    auto args = std::make_shared<PlayArgs>();
    CLI::App* play = app.add_subcommand("play", "play the game in a window, or headless");
    PlayOptions& o = args->options;
    play->add_option("--data-dir", o.dataDir, "where settings, the picture cache and the log live")
        ->check(NotEmpty());
    // Set through a function so that the seed stays unset when the option is absent;
    // AppSetup::Seed then falls back to the clock.
    play->add_option_function<uint64_t>(
            "--seed", [args](uint64_t s) { args->options.seed = s; }, "seed of the random numbers")
        ->transform(WholeNumberOf<uint64_t>());
    play->add_option("--online-params", o.onlineParams,
                     "online parameters (a JSON object of name to text): turns the ads on")
        ->check(CLI::ExistingFile);
    play->add_option("--promo-url", o.promoUrl,
                     "base address of the promotion server (http, https or file:///)")
        ->check(ServerAddress());
    // The default text is only for the help output; the value itself is already in the options.
    play->add_option("--package-id", o.packageId, "the application's package id")
        ->default_str(o.packageId)
        ->check(NotEmpty());
    // Kept in a variable so that --review can exclude it: a run opens either a new match or a
    // record.
    CLI::Option* level =
        play->add_option("--level", args->level, "start a match: ROW,LINK,GRADE,MODE")
            ->check(NotEmpty());
    play->add_option("--review", o.review, "open the game record FILE.sgf on the review screen")
        ->check(NotEmpty())
        ->excludes(level);
    play->add_flag("--headless", o.headless, "run without a window");
    play->add_option("--window-size", args->windowSize,
                     "the window's size, WIDTHxHEIGHT (headless: the screenshots' size)")
        ->check(WindowSize());
    play->add_option("--script", o.script, "script of commands to run (headless or in the window)")
        ->check(NotEmpty());
    play->add_option("--screenshot", o.screenshot, "save the last frame as PNG")->check(NotEmpty());
    // Play relies on a negative count to mean "not given", so the option itself should deliver
    // only zero or more.
    play->add_option("--frames", o.frames, "frames to run first")->transform(WholeNumberOf<int>(0));
    play->add_flag("--fast", o.fast, "scripts: a fixed step, not paced to the wall clock");
    play->callback([args] {
        // CLI11 calls this once the options are parsed, so the whole game runs inside the parsing
        // call.
        if (int rc = Play(*args); rc != 0) {
            throw CLI::RuntimeError(rc);  // the message is already on stderr
        }
    });
}

}  // namespace noughts::app
