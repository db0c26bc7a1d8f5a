// What promotion work costs the frame loop at any catalogue size: applying a read catalogue of
// 10^5 entries (reading it runs away from the loop), and the start's check of a full cache.
// Each must stay far below a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/ResetEngine.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"
#include "promo/AssetDownloader.h"
#include "promo/JsonSelfAd.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdDefine.h"

namespace noughts {
namespace {

namespace fs = std::filesystem;

// "<prefix><n>.png", built by appending (GCC 12 misreads `"p" + std::to_string(n)` at -O2).
std::string Numbered(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    name += ".png";
    return name;
}

JsonSelfAd Crowd(int entries) {
    JsonSelfAd doc;
    doc.show.value = "true";
    for (int i = 0; i < entries; ++i) {
        doc.icon.value.push_back(Numbered("i", i));
    }
    JsonSelfAdJsonApp app;
    for (int i = 0; i < entries; ++i) {
        app.portrait_pic.value.push_back(Numbered("p", i));
    }
    app.lanscape_pic.value = app.portrait_pic.value;
    app.url.value = "U";
    app.priority.value = 1;
    doc.app.value.assign(64, app);
    return doc;
}

fs::path BenchDir() {
    const fs::path dir =
        fs::temp_directory_path() / ("noughts-bench-promo-cache-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_PromoApplyCrowdedCatalogue(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const fs::path dir = BenchDir();
    const JsonSelfAd doc = Crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        engine::ResetEngine();
        engine::Files::SetDataDir(dir);
        SelfAdDefine::SetBaseUrl("");  // every picture request is refused at once
        SelfAd* ad = SelfAd::Instance();
        state.ResumeTiming();
        ad->ApplyCatalogue(doc);
        benchmark::DoNotOptimize(ad->portraitSelfAdUnitList.size());
    }
    engine::ResetEngine();
    fs::remove_all(dir);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_PromoApplyCrowdedCatalogue)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PromoCleanFullCache(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const fs::path dir = BenchDir();
    engine::Files::SetDataDir(dir);
    // A full cache of sound PNG headers and ends (the check reads no more than those).
    std::string picture(AssetDownloader::kMaxPictureBytes - 64, '\0');
    const std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\xd0\0\0\x05\x00", 24);
    const std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    picture.replace(0, head.size(), head);
    picture.replace(picture.size() - end.size(), end.size(), end);
    const auto files = AssetDownloader::kMaxCacheBytes / picture.size();
    for (std::uintmax_t i = 0; i < files; ++i) {
        std::ofstream(dir / engine::Utils::Md5Sum(std::to_string(i)), std::ios::binary) << picture;
    }
    for (auto _ : state) {
        AssetDownloader::CleanCache();
    }
    fs::remove_all(dir);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_PromoCleanFullCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace noughts
