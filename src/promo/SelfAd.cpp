#include "promo/SelfAd.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "promo/JsonSelfAd.h"
#include "promo/SelfAdDefine.h"
#include "promo/WeightedWalk.h"

namespace noughts {
namespace {

using engine::Log;
using engine::Str;

void CatalogueError(std::string_view why) {
    Log::Error(Str("SelfAd FetchConfig error: ", why));
}

bool AnyReady(const std::vector<SelfAdUnitData>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const SelfAdUnitData& d) { return d.IsLoaded(); });
}

}  // namespace

void SelfAd::Start() {
    showAd = false;
    StartCoroutine(FetchConfig());
}

engine::Routine SelfAd::FetchConfig() {
    using namespace std::chrono;
    const int64_t now = duration_cast<seconds>(engine::Time::Now().time_since_epoch()).count();
    const std::string url =
        Str(SelfAdDefine::conf_url(), engine::Device::PackageId(), ".conf?r=", now);
    Log::Info(Str("FetchConfig url = ", url));
    std::shared_ptr<engine::HttpRequest> www = engine::Http::Get(url);
    engine::Http::Poll();
    while (!www->done()) {
        co_await engine::WaitForSeconds{kConfigPollSeconds};
        engine::Http::Poll();
    }
    if (!www->error().empty() || www->body().empty()) {
        Log::Error(Str("www.error = ", www->error()));
        co_return;
    }
    Log::Info(Str("www.text = ", www->body()));
    const JsonField<JsonSelfAd> doc = JsonSelfAd::Read(www->body());
    if (!doc.ok()) {
        CatalogueError(doc.error);
        co_return;
    }
    ApplyCatalogue(doc.value);
}

void SelfAd::ApplyCatalogue(const JsonSelfAd& doc) {
    if (!doc.show.ok()) {
        CatalogueError(doc.show.error);
        return;
    }
    showAd = doc.show.value == "true";

    selfAdIconList.clear();
    if (!doc.icon.ok()) {
        CatalogueError(doc.icon.error);
        return;
    }
    for (const std::string& entry : doc.icon.value) {
        const JsonField<SelfAdIconEntry> icon = JsonSelfAd::ParseIconEntry(entry);
        if (!icon.ok()) {
            CatalogueError(icon.error);
            return;
        }
        Log::Info(Str("FetchConfig jsonObject dataIcon = ", icon.value.name,
                      ", dataPriority = ", icon.value.priority));
        auto data = std::make_shared<SelfAdIconData>(icon.value.name,
                                                     SelfAdDefine::icon_url() + icon.value.name,
                                                     icon.value.priority, icon.value.id);
        data->FetchPicture();
        selfAdIconList.push_back(std::move(data));
    }

    if (!doc.app.ok()) {
        CatalogueError(doc.app.error);
        return;
    }
    for (const JsonSelfAdJsonApp& japp : doc.app.value) {
        for (const std::string* error :
             {&japp.portrait_pic.error, &japp.url.error, &japp.priority.error, &japp.id.error}) {
            if (!error->empty()) {
                CatalogueError(*error);
                return;
            }
        }
        Log::Info(Str("FetchConfig JsonSelfAdJsonApp japp.portrait_pic.Count = ",
                      japp.portrait_pic.value.size(), ", japp.url = ", japp.url.value,
                      ", japp.priority = ", japp.priority.value, ", japp.id = ", japp.id.value));
        std::optional<SelfAdUnitData> portrait = MakeUnitData(
            japp.portrait_pic.value, japp.url.value, japp.priority.value, japp.id.value);
        if (!portrait) {
            return;
        }
        portraitSelfAdUnitList.push_back(std::move(*portrait));
        if (!japp.lanscape_pic.ok()) {
            CatalogueError(japp.lanscape_pic.error);
            return;
        }
        std::optional<SelfAdUnitData> landscape = MakeUnitData(
            japp.lanscape_pic.value, japp.url.value, japp.priority.value, japp.id.value);
        if (!landscape) {
            return;
        }
        landscapeSelfAdUnitList.push_back(std::move(*landscape));
    }
}

std::optional<SelfAdUnitData> SelfAd::MakeUnitData(const std::vector<std::string>& pictures,
                                                   const std::string& url, int priority,
                                                   const std::string& id) {
    SelfAdUnitData data(url, priority, id);
    for (const std::string& entry : pictures) {
        const JsonField<SelfAdPictureEntry> picture = JsonSelfAd::ParsePictureEntry(entry);
        if (!picture.ok()) {
            CatalogueError(picture.error);
            return std::nullopt;
        }
        auto asset = std::make_shared<SelfAdUnitAsset>(false, picture.value.name,
                                                       SelfAdDefine::pic_url() + picture.value.name,
                                                       picture.value.priority);
        asset->FetchPicture();
        data.assets.push_back(std::move(asset));
    }
    return data;
}

bool SelfAd::IsShowAd() const {
    if (!showAd) {
        return false;
    }
    const bool iconReady =
        std::any_of(selfAdIconList.begin(), selfAdIconList.end(),
                    [](const std::shared_ptr<SelfAdIconData>& icon) { return icon->isLoaded; });
    const bool portraitReady = AnyReady(portraitSelfAdUnitList);
    const bool landscapeReady = AnyReady(landscapeSelfAdUnitList);
    Log::Info(Str("SelfAd IsShowAd iconReady = ", iconReady, ", portraitReady = ", portraitReady,
                  ", landscapeReady = ", landscapeReady));
    return iconReady && portraitReady && landscapeReady;
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(std::string_view adType, bool portrait) {
    Log::Info(
        Str("SelfAd GetAvaiableAd portraitSelfAdUnitList.Count = ", portraitSelfAdUnitList.size()));
    const SelfAdUnitData* unit =
        GetRandomAdUnit(portrait ? portraitSelfAdUnitList : landscapeSelfAdUnitList);
    if (unit == nullptr) {
        return std::nullopt;
    }
    return unit->GetAdAsset(adType);
}

const SelfAdUnitData* SelfAd::GetRandomAdUnit(
    const std::vector<SelfAdUnitData>& selfAdUnitList) const {
    WeightedWalk walk;
    for (std::size_t i = 0; i < selfAdUnitList.size(); ++i) {
        const bool loaded = selfAdUnitList[i].IsLoaded();
        const int total = walk.Add(i, loaded, selfAdUnitList[i].priority);
        Log::Info(Str("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = ", loaded,
                      ", total = ", total));
    }
    const std::optional<std::size_t> pick = walk.Pick();
    return pick ? &selfAdUnitList[*pick] : nullptr;
}

}  // namespace noughts
