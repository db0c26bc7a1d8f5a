/*
 * Reads the level option and brings the engine to a known state before a scene is built. Prepare
 * settles the data directory, the log and the device. StartScene then clears what an earlier scene
 * left, seeds the random numbers and calls the builder, so it can run again in the same process to
 * restart the game.
 */
#include "app/AppSetup.h"

#include <charconv>
#include <chrono>

#include "engine/backend/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"

namespace noughts::app {

// Wants four integers with single commas between them and nothing else: "3,3,1,2" parses, "3,3,1"
// fails at the missing comma and "3,3,1,2x" at the leftover text. Ranges are not checked here.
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
    // Read from the clock once per process, so the seed that is logged equals the one in use and a
    // restarted scene gets it again.
    static const uint64_t clockSeed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return options.seed.value_or(clockSeed);
}

std::optional<std::string> AppSetup::Prepare(const PlayOptions& options) {
    std::optional<std::string> warning = engine::Files::SetDataDir(options.dataDir);
    // The log file goes into the data directory only when setting that directory gave no warning.
    if (!warning) {
        engine::Log::SetFile(engine::Files::DataDir() / "noughts.log");
    }
    engine::Device::Reset();
    engine::Device::SetPackageId(options.packageId);
    return warning;
}

void AppSetup::StartScene(const PlayOptions& options,
                          const std::function<void(const PlayOptions&)>& build) {
    engine::Scene::Reset();
    engine::ResetSingletons();  // their instances died with the scene; the next use makes new ones
    engine::Resources::Clear();
    engine::EventSystem::Reset();
    engine::Application::Reset();
    engine::Random::Seed(Seed(options));
    engine::Log::Info(engine::Str("noughts: data in ", engine::Files::DataDir().string(), ", seed ",
                                  Seed(options)));
    if (build) {
        build(options);
    } else {
        BuildGameScene(options);
    }
}

}  // namespace noughts::app
