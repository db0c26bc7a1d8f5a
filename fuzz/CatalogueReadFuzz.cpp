// Arbitrary promotion catalogues, read and applied: reading must answer a document or a reason,
// every entry must split into a name and a weight or a reason, and applying must keep its lists
// consistent, never throw or crash. No server is set, so every picture request is refused at once
// and nothing waits on the network.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "promo/JsonSelfAd.h"
#include "promo/SelfAd.h"
#include "promo/SelfAdDefine.h"

namespace {

char gDir[] = "/tmp/noughts-fuzz-catalogue-XXXXXX";

void RemoveDir() {
    std::error_code ec;
    std::filesystem::remove_all(gDir, ec);
}

noughts::SelfAd* Setup() {
    if (mkdtemp(gDir) == nullptr) {
        std::abort();
    }
    std::atexit(RemoveDir);
    noughts::engine::Files::SetDataDir(gDir);
    noughts::engine::Log::SetEnabled(false);
    noughts::SelfAdDefine::SetBaseUrl("");
    return noughts::SelfAd::Instance();
}

// The name is the text before the first ",", whatever follows.
void CheckName(std::string_view entry, const std::string& name) {
    if (name != entry.substr(0, entry.find(','))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static noughts::SelfAd* ad = Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const noughts::JsonField<noughts::JsonSelfAd> doc = noughts::JsonSelfAd::Read(text);
    if (!doc.ok()) {
        return 0;
    }
    for (const std::string& entry : doc.value.icon.value) {
        const auto icon = noughts::JsonSelfAd::ParseIconEntry(entry);
        CheckName(entry, icon.value.name);
        if (icon.ok() && entry.find(',') == std::string::npos && icon.value.priority != 1) {
            std::abort();
        }
    }
    for (const noughts::JsonSelfAdJsonApp& app : doc.value.app.value) {
        for (const std::string& entry : app.portrait_pic.value) {
            CheckName(entry, noughts::JsonSelfAd::ParsePictureEntry(entry).value.name);
        }
    }
    ad->selfAdIconList.clear();
    ad->portraitSelfAdUnitList.clear();
    ad->landscapeSelfAdUnitList.clear();
    ad->ApplyCatalogue(doc.value);
    // Each application gives its portrait record before its landscape one.
    if (ad->landscapeSelfAdUnitList.size() > ad->portraitSelfAdUnitList.size() ||
        ad->portraitSelfAdUnitList.size() > ad->landscapeSelfAdUnitList.size() + 1) {
        std::abort();
    }
    // No picture can be on disk: nothing is ready, whatever the weights.
    if (ad->IsShowAd() || ad->GetAvaiableAd("quit", true)) {
        std::abort();
    }
    // A frame, so the scene lets go of the finished download routines.
    noughts::engine::Scene::Step(noughts::engine::Time::kFixedStep);
    return 0;
}
