/*
 * Loads the promotion catalogue once, builds the icon and application lists from it and answers
 * from those lists which promotion can be shown. Start launches the FetchConfig coroutine, which
 * waits for the request, has the text parsed off the frame loop and hands the result to
 * ApplyCatalogue. That fills the lists and asks each picture to fetch itself. Pictures turn loaded
 * later, as their downloads end, so IsShowAd and GetAvaiableAd read the flags afresh on each call
 * and may answer differently over time.
 */
#include "promo/SelfAd.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "engine/core/OffLoop.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "promo/AssetDownloader.h"
#include "promo/JsonSelfAd.h"
#include "promo/SelfAdDefine.h"
#include "promo/WeightedWalk.h"

namespace noughts::inline promo {
namespace {

using engine::Log;
using engine::OutsideText;
using engine::Str;

void CatalogueError(std::string_view why) {
    Log::Error(Str("SelfAd FetchConfig error: ", why));
}

// The first `max` of a list the catalogue gives, saying so when there were more.
template <typename T>
std::span<const T> TakeFirst(const std::vector<T>& list, std::size_t max, std::string_view what) {
    if (list.size() > max) {
        Log::Warning(Str("SelfAd FetchConfig: the catalogue lists ", list.size(), " ", what,
                         "; the first ", max, " are taken"));
    }
    // The span points into `list`, which must therefore outlive it unchanged.
    return std::span<const T>(list.data(), std::min(list.size(), max));
}

bool AnyReady(const std::vector<SelfAdUnitData>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const SelfAdUnitData& d) { return d.IsLoaded(); });
}

}  // namespace

void SelfAd::Start() {
    showAd = false;
    // The cleaning removes partial download files, so it runs before FetchConfig, which leads to
    // new downloads.
    AssetDownloader::CleanCache();
    StartCoroutine(FetchConfig());
}

// On a failed request, an empty body or an unreadable document the coroutine logs one error and
// ends; the lists stay untouched and showAd stays false as Start set it.
engine::Routine SelfAd::FetchConfig() {
    using namespace std::chrono;
    // The seconds go into the query as "r", so the address differs from one start to a later one.
    const int64_t now = duration_cast<seconds>(engine::Time::Now().time_since_epoch()).count();
    const std::string url =
        Str(SelfAdDefine::conf_url(), engine::Device::PackageId(), ".conf?r=", now);
    Log::Info(Str("FetchConfig url = ", OutsideText(url)));
    engine::HttpLimits limits = engine::Http::Limits();
    // The smaller bound wins, so a general limit already below kMaxCatalogueBytes is kept.
    limits.maxBodyBytes = std::min(limits.maxBodyBytes, kMaxCatalogueBytes);
    limits.logFailures = false;  // the one line below says it
    std::shared_ptr<engine::HttpRequest> www = engine::Http::Get(url, limits);
    // A request that is done after this first poll is handled without any wait.
    engine::Http::Poll();
    while (!www->done()) {
        co_await engine::WaitForSeconds{kConfigPollSeconds};
        engine::Http::Poll();
    }
    if (!www->error().empty() || www->body().empty()) {
        const std::string why = www->error().empty() ? "empty body" : OutsideText(www->error());
        Log::Error(Str("www.error = ", why, ", url = ", OutsideText(url)));
        co_return;
    }
    Log::Info(Str("www.text = ", OutsideText(www->body())));
    // A big document takes long to read: away from the frame loop.
    auto reading = engine::OffLoop<JsonField<JsonSelfAd>>::Run(
        [body = www->body()] { return JsonSelfAd::Read(body); });
    // The reading job holds its own copy of the body, so the request can be released before the
    // parsing ends.
    www.reset();
    engine::WaitUntil read{[reading] { return reading->done(); }};  // named: see WaitUntil
    co_await read;
    const JsonField<JsonSelfAd>& doc = reading->value();
    // This covers only the document as a whole; faults in single members are met in
    // ApplyCatalogue.
    if (!doc.ok()) {
        CatalogueError(doc.error);
        co_return;
    }
    ApplyCatalogue(doc.value);
}

// Works in the order show, icons, applications, and for each application portrait before
// landscape. The order decides what remains after an error: a bad icon weight, for example, leaves
// the earlier icons in place and no application is looked at.
void SelfAd::ApplyCatalogue(const JsonSelfAd& doc) {
    if (!doc.show.ok()) {
        CatalogueError(doc.show.error);
        return;
    }
    // Only the exact text "true" switches promotions on; "True", "1" or a missing member leaves
    // them off.
    showAd = doc.show.value == "true";

    selfAdIconList.clear();
    if (!doc.icon.ok()) {
        CatalogueError(doc.icon.error);
        return;
    }
    std::vector<std::string> listed;  // every picture address kept, for the cache
    for (const std::string& entry : TakeFirst(doc.icon.value, kMaxIcons, "icons")) {
        const JsonField<SelfAdIconEntry> icon = JsonSelfAd::ParseIconEntry(entry);
        if (!icon.ok()) {
            CatalogueError(icon.error);
            return;
        }
        Log::Info(Str("FetchConfig jsonObject dataIcon = ", OutsideText(icon.value.name),
                      ", dataPriority = ", icon.value.priority));
        auto data = std::make_shared<SelfAdIconData>(icon.value.name,
                                                     SelfAdDefine::icon_url() + icon.value.name,
                                                     icon.value.priority, icon.value.id);
        // The address must be noted before FetchPicture, which replaces iconUrl with a local path
        // when the picture is already cached. KeepOnly compares addresses, not paths.
        listed.push_back(data->iconUrl);
        data->FetchPicture();
        selfAdIconList.push_back(std::move(data));
    }

    if (!doc.app.ok()) {
        CatalogueError(doc.app.error);
        return;
    }
    for (const JsonSelfAdJsonApp& japp : TakeFirst(doc.app.value, kMaxApps, "applications")) {
        // The landscape list's error is not among these. It is tested only after the portrait
        // record is stored, so an application with a bad landscape list still counts in portrait.
        for (const std::string* error :
             {&japp.portrait_pic.error, &japp.url.error, &japp.priority.error, &japp.id.error}) {
            if (!error->empty()) {
                CatalogueError(*error);
                return;
            }
        }
        Log::Info(Str("FetchConfig JsonSelfAdJsonApp japp.portrait_pic.Count = ",
                      japp.portrait_pic.value.size(), ", japp.url = ", OutsideText(japp.url.value),
                      ", japp.priority = ", japp.priority.value,
                      ", japp.id = ", OutsideText(japp.id.value)));
        std::optional<SelfAdUnitData> portrait = MakeUnitData(
            TakeFirst(japp.portrait_pic.value, kMaxPicturesPerApp, "portrait pictures"),
            japp.url.value, japp.priority.value, japp.id.value);
        if (!portrait) {
            // MakeUnitData has already logged the reason.
            return;
        }
        // The address is built again from the name, because assetUrl may by now be the path of a
        // cached file.
        for (const auto& asset : portrait->assets) {
            listed.push_back(SelfAdDefine::pic_url() + asset->assetName);
        }
        portraitSelfAdUnitList.push_back(std::move(*portrait));
        if (!japp.lanscape_pic.ok()) {
            CatalogueError(japp.lanscape_pic.error);
            return;
        }
        std::optional<SelfAdUnitData> landscape = MakeUnitData(
            TakeFirst(japp.lanscape_pic.value, kMaxPicturesPerApp, "landscape pictures"),
            japp.url.value, japp.priority.value, japp.id.value);
        if (!landscape) {
            return;
        }
        for (const auto& asset : landscape->assets) {
            listed.push_back(SelfAdDefine::pic_url() + asset->assetName);
        }
        landscapeSelfAdUnitList.push_back(std::move(*landscape));
    }
    // Each error return above skips this end part. With `listed` incomplete, KeepOnly would remove
    // pictures that the catalogue still names. Pictures beyond the bounds are not in `listed`, so
    // they do leave the cache.
    Log::Info(Str("SelfAd FetchConfig catalogue applied: ", selfAdIconList.size(), " icons, ",
                  portraitSelfAdUnitList.size(), " applications"));
    // The whole catalogue is read: the pictures it no longer lists leave the cache.
    AssetDownloader::KeepOnly(listed);
}

// A bad weight discards the whole record, including pictures already read. Downloads queued for
// those go on, but their callbacks hold the pictures weakly and then find nothing to update. An
// empty list gives a record without pictures, which never counts as loaded.
std::optional<SelfAdUnitData> SelfAd::MakeUnitData(std::span<const std::string> pictures,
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
        // The asset starts as not loaded; a cached file changes that within this call, a download
        // only later.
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
    // All three answers are worked out before they are combined, so the log line shows each one.
    // The ready portrait and landscape applications need not be the same.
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
    // Null means that no application could be picked from the list for this orientation.
    if (unit == nullptr) {
        return std::nullopt;
    }
    return unit->GetAdAsset(adType);
}

// The result points into the given list and is good only until that list changes. Each unit goes
// into the walk with its index and loaded flag, so the picked index can be used on the list
// directly.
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

}  // namespace noughts::promo
