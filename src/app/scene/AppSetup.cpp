/*
 * Sets up and restarts the process-wide state of a run. Prepare comes first and fixes the data
 * directory, log file and package id; StartScene then resets the engine, restores what the reset
 * took, seeds the random numbers and builds the scene, and can be repeated for a restart. The
 * window's place is kept apart from this, as one text in the settings store.
 */
#include "app/scene/AppSetup.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/backend/ResetEngine.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/store/Prefs.h"

namespace noughts::app {

// Accepts exactly four integers with single commas and no blanks. "3,3,3,1" passes; "3,3,3" fails
// at the missing third comma, and "3,3,3,1x" at the final end test. The values themselves are not
// checked for range.
std::optional<LevelOption> ParseLevelOption(std::string_view text) {
    int values[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc{}) {
            return std::nullopt;
        }
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') {
                return std::nullopt;
            }
            ++p;
        }
    }
    if (p != end) {
        return std::nullopt;
    }
    return LevelOption{values[0], values[1], values[2], values[3]};
}

uint64_t AppSetup::Seed(const PlayOptions& options) {
    // Static, so the clock is read once per process: a restart without a given seed repeats the
    // same one, and the seed logged is the seed used.
    static const uint64_t clockSeed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return options.seed.value_or(clockSeed);
}

std::optional<std::string> AppSetup::Prepare(const PlayOptions& options) {
    std::optional<std::string> warning = engine::Files::SetDataDir(options.dataDir);
    // The log file lives in the data directory, so it is set only when that directory is usable.
    if (!warning) {
        engine::Log::SetFile(engine::Files::DataDir() / "noughts.log");
    }
    engine::Device::Reset();
    engine::Device::SetPackageId(options.packageId);
    return warning;
}

void AppSetup::StartScene(const PlayOptions& options,
                          const std::function<void(const PlayOptions&)>& build) {
    // The engine as a new process finds it; of what Prepare set, the data directory and the log
    // file stay, and the package id of this run is given again.
    engine::ResetEngine();
    engine::Device::SetPackageId(options.packageId);
    engine::Random::Seed(Seed(options));
    // The online parameters arrive anew with every start of the scene (without a file there is
    // no analytics service: ResetEngine took it away).
    if (!options.onlineParams.empty()) {
        engine::Analytics::Configure(options.onlineParams);
    }
    engine::Log::Info(engine::Str("noughts: data in ", engine::Files::DataDir().string(), ", seed ",
                                  Seed(options)));
    if (build) {
        build(options);
    } else {
        BuildGameScene(options);
    }
}

namespace {
constexpr const char* kWindowKey = "window.geometry";
}  // namespace

std::optional<engine::WindowGeometry> AppSetup::RememberedWindow() {
    std::string stored = engine::Prefs::Default().GetString(kWindowKey);
    if (stored.empty()) {
        return std::nullopt;
    }
    engine::WindowGeometry g;
    g.placed = true;
    char tail = 0;
    // The extra %c catches trailing text: "10,20,720,1280" converts four values and passes, while
    // "10,20,720,1280x" converts five and is refused. The sizes are read only once all four
    // numbers are known to be there.
    if (std::sscanf(stored.c_str(), "%d,%d,%d,%d%c", &g.x, &g.y, &g.width, &g.height, &tail) != 4 ||
        g.width <= 0 || g.height <= 0 || g.width > 16384 || g.height > 16384) {
        engine::Log::Warning(engine::Str("AppSetup: the stored window place '", stored,
                                         "' is not x,y,width,height; the default is used"));
        return std::nullopt;
    }
    return g;
}

void AppSetup::RememberWindow(const engine::WindowGeometry& g) {
    auto& prefs = engine::Prefs::Default();
    prefs.SetString(kWindowKey, engine::Str(g.x, ",", g.y, ",", g.width, ",", g.height));
    prefs.Commit();
}

}  // namespace noughts::app
