#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/ui/PictureLoad.h"
#include "promo/AssetDownloader.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdDefine.h"
#include "promo/SelfAdUnitData.h"

namespace noughts::testing {

// The promotion catalogue on its own small scene: a fresh engine in a data directory of the
// test's own, this game's package id "com.a.b", no promotion server until a test names one.
// Restart() is a new run of the game on the same data directory.
class PromoTest : public ::testing::Test {
protected:
    static constexpr const char* kPackageId = "com.a.b";

    void SetUp() override {
        engine::ResetEngine();
        Prepare();
        // Pictures are proved as the game proves them: decoded away from the frame loop.
        AssetDownloader::SetPictureProof([](std::string bytes) {
            return engine::ProvePictureOffLoop(std::move(bytes), AssetDownloader::Bounds());
        });
    }
    void TearDown() override {
        AssetDownloader::SetPictureProof(nullptr);
        AssetDownloader::SetFreeSpaceProbe(nullptr);
        engine::ResetEngine();
        SelfAdDefine::SetBaseUrl("");
        engine::Http::SetLimits(engine::HttpLimits{});
    }

    void Restart() {
        engine::ResetEngine();
        log_.Clear();
        Prepare();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Scene::Step(engine::Time::kFixedStep);
        }
    }

    // Runs frames until `done` holds; the network is real, so frames are spaced a little. The
    // bound only keeps a broken build from hanging the suite: the caller checks the outcome.
    static bool RunUntil(const std::function<bool()>& done) {
        using namespace std::chrono;
        const auto giveUp = steady_clock::now() + seconds(30);
        while (!done() && steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(milliseconds(1));
        }
        return done();
    }

    // The catalogue has ended, one way or the other: failed, stopped at a bad member, or read.
    bool CatalogueEnded() const {
        return log_.Contains("www.error = ") || log_.Contains("SelfAd FetchConfig error") ||
               log_.Contains("SelfAd FetchConfig catalogue applied");
    }
    // The catalogue has ended and every queued picture is through.
    bool Settled() const {
        if (!CatalogueEnded()) {
            return false;
        }
        auto* downloader = engine::Scene::FindObjectOfType<AssetDownloader>();
        return downloader == nullptr || (!downloader->isRunning && downloader->taskList.empty());
    }

    // A record of an application with pictures (name, weight, on disk?) that the test makes.
    struct Picture {
        std::string name;
        int priority = 1;
        bool loaded = true;
    };
    static SelfAdUnitData App(const std::string& id, int priority,
                              const std::vector<Picture>& pictures,
                              const std::string& url = "market://details?id=promoted") {
        SelfAdUnitData data(url, priority, id);
        for (const Picture& p : pictures) {
            data.assets.push_back(std::make_shared<SelfAdUnitAsset>(
                p.loaded, p.name, "/cache/" + p.name, p.priority));
        }
        return data;
    }

    TempDir dir_;  // outlives everything written into it
    engine::LogCapture log_;

private:
    void Prepare() {
        engine::Files::SetDataDir(dir_.path());
        engine::Device::SetPackageId(kPackageId);
    }
};

}  // namespace noughts::testing
