// Arbitrary online-parameter files and parameter texts: the analytics stand-in reads a file or
// refuses it with one line, and the ad configuration's readers split any text into pairs and
// numbers, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ads/AdConfig.h"
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = [] {
        noughts::engine::Log::SetEnabled(false);
        return std::filesystem::temp_directory_path() /
               ("noughts-fuzz-params-" + std::to_string(::getpid()) + ".json");
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (noughts::engine::Analytics::Configure(file)) {
        noughts::engine::Analytics::Reach()->updateOnlineConfig();
        (void)noughts::engine::Analytics::Reach()->getConfigParams("ad_provider");
    }
    for (const auto& [key, value] : noughts::AdConfig::ParserParams(text)) {
        (void)noughts::engine::Utils::ParserInt(value, 0);
        (void)noughts::engine::Utils::ParserInt(key, 0);
    }
    std::filesystem::remove(file);
    return 0;
}
