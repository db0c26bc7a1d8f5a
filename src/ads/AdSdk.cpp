/*
 * Starts the ad providers from the online parameters and decides which one shows what, and when.
 * Init starts a polling routine that ends in InitAds; from then on provider events come back to
 * OnAdEvent, which shows or hides the banner. Choose makes the weighted pick for banners and
 * interstitials alike. currentBanner records whose banner was last asked to show, and a null
 * adConfg switches both kinds off.
 */
#include "ads/AdSdk.h"

#include <algorithm>

#include "ads/AdAdmob.h"
#include "ads/AdConfig.h"
#include "ads/AdFacebook.h"
#include "ads/SelfAdWrapper.h"
#include "data/DataStats.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"
#include "engine/ui/SafeArea.h"
#include "promo/SelfAd.h"

namespace noughts::inline ads {
namespace {
// Function-local statics exist from their first use, so the controller can register its callbacks
// whether or not an AdSdk instance exists yet.
AdSdk::QuitWindowOpener& QuitOpener() {
    static AdSdk::QuitWindowOpener opener;
    return opener;
}
AdSdk::PromotionDialogs& Dialogs() {
    static AdSdk::PromotionDialogs dialogs;
    return dialogs;
}
}  // namespace

AdSdk::AdSdk() = default;
AdSdk::~AdSdk() = default;

void AdSdk::SetQuitWindowOpener(QuitWindowOpener opener) {
    QuitOpener() = std::move(opener);
}

void AdSdk::SetPromotionDialogs(PromotionDialogs dialogs) {
    Dialogs() = std::move(dialogs);
}

const AdSdk::PromotionDialogs& AdSdk::GetPromotionDialogs() {
    return Dialogs();
}

void AdSdk::Init(engine::GameObject* go) {
    if (isInited) {
        engine::Log::Info("Already init adsdk!");
        return;
    }
    // Set before the service check, so a run without analytics is not tried again. In that case
    // adConfg stays null.
    isInited = true;
    canvasGo = go;
    engine::Analytics* analytics = engine::Analytics::Reach();
    if (analytics == nullptr) {
        engine::Log::Info("AdSdk Init: no analytics or ad networks on this platform");
        return;
    }
    umengClass = analytics;
    umengClass->init();
    umengClass->setDebugMode(true);
    onlineConf = analytics;
    onlineConf->updateOnlineConfig();
    onlineConf->setDebugMode(true);
    adConfg = std::make_unique<AdConfig>();
    // Comes last because Configure dereferences adConfg.
    StartCoroutine(Configure());
}

std::string AdSdk::GetOnlineParam(std::string_view key) {
    AdSdk* sdk = Instance();
    if (sdk == nullptr || sdk->onlineConf == nullptr) {
        return {};
    }
    return sdk->onlineConf->getConfigParams(key);
}

// The check follows a wait, so the providers start one second after the pass that read the list. A
// list arriving 1.5 seconds after Init is read at 2 and used at 3. There is no limit on the number
// of polls.
engine::Routine AdSdk::Configure() {
    co_await engine::WaitForSeconds{1};
    while (true) {
        adConfg->ParseProvider();
        adConfg->ParseAdOpts();
        co_await engine::WaitForSeconds{1};
        if (adConfg->isInit) {
            break;
        }
    }
    InitAds();
}

// Creates providers in the order of the list, skipping unknown names.
void AdSdk::InitAds() {
    for (const std::string& name : adConfg->providers) {
        engine::Log::Info(engine::Str("InitAds ad = ", name));
        std::unique_ptr<AdBase> ad;
        if (name == "own") {
            ad = std::make_unique<SelfAdWrapper>();
            showSelfAd = true;
        } else if (name == "admob") {
            ad = std::make_unique<AdAdmob>();
        } else if (name == "fb") {
            ad = std::make_unique<AdFacebook>();
        } else {
            engine::Log::Warning(engine::Str("InitAds: no provider named ", name, "; ignored"));
            continue;
        }
        // Appended first: a provider's first events may come while it initialises.
        AdBase* raw = ad.get();
        // Choose searches adList, so a banner loaded during Init could not be picked if its
        // provider were missing from it.
        adList.push_back(std::move(ad));
        raw->Init(canvasGo, *adConfg,
                  [this](AdBase* from, AdBase::AdEvent e) { OnAdEvent(from, e); });
    }
}

void AdSdk::OnEvent(std::string_view eventId) {
    engine::Log::Info(engine::Str("AdSdk OnEvent ", eventId));
    if (onlineConf != nullptr) {
        onlineConf->onEvent(eventId);
    }
}

// A newly loaded banner shows only when none is current, so it does not displace another. Opening
// an interstitial clears currentBanner, which lets the closing event pick a banner afresh.
void AdSdk::OnAdEvent(AdBase* /*ad*/, AdBase::AdEvent adEvent) {
    switch (adEvent) {
        case AdBase::AdEvent::interstitial_closed:
            ShowBanner();
            break;
        case AdBase::AdEvent::interstitial_opened:
            HideBanner();
            break;
        case AdBase::AdEvent::banner_loaded:
            if (currentBanner == nullptr) {
                ShowBanner();
            }
            break;
        case AdBase::AdEvent::banner_failed:
        case AdBase::AdEvent::interstitial_loaded:
        case AdBase::AdEvent::interstitial_failed:
            break;
    }
}

// Each loaded provider gets a running total, and the first total above `r` wins. With weights 30
// and 70 the totals are 30 and 100: r = 20 picks the first, r = 45 the second. The walk goes
// backwards and stops at a total not above `r`. For r of 0 or more, a weight of 0 is not picked;
// with nothing loaded the result is null.
AdBase* AdSdk::Choose(bool banner) {
    struct Record {
        int total;
        AdBase* ad;
    };
    std::vector<Record> records;
    int total = 0;
    for (const auto& ad : adList) {
        bool loaded = banner ? ad->IsBannerLoaded() : ad->IsInterstitalLoaded();
        int weight = banner ? ad->priorityBanner : ad->priorityInterstitial;
        if (loaded) {
            total += weight;
            records.push_back({total, ad.get()});
        }
        engine::Log::Info(engine::Str("ad = ", ad->ToString(),
                                      banner ? ", IsBannerLoaded = " : ", IsInterstitalLoaded = ",
                                      loaded, ", priority = ", weight, ", total = ", total));
    }
    const int r = engine::Utils::GetRandomInt(total);
    AdBase* chosen = nullptr;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        engine::Log::Info(engine::Str("rnd = ", r, ", kv.Key = ", it->total));
        if (it->total <= r) {
            break;
        }
        chosen = it->ad;
    }
    return chosen;
}

void AdSdk::Update() {
    float bottom = 0;
    for (const auto& ad : adList) {
        bottom = std::max(bottom, ad->BannerCoverFromBottom());
    }
    // Set even when `bottom` is 0, so the space is given back once no banner covers it.
    engine::SafeArea::Set(engine::SafeArea::Source::Banner, engine::Insets{0, bottom, 0, 0});
}

void AdSdk::ShowBanner() {
    if (adConfg == nullptr || !adConfg->showBanner) {
        return;
    }
    AdBase* chosen = Choose(true);
    std::string current = currentBanner != nullptr ? currentBanner->ToString() : std::string{};
    // Picking the provider already current leaves its banner untouched, and a null pick keeps the
    // present one.
    if (chosen != nullptr && chosen->ToString() != current) {
        engine::Log::Info("Refresh banner hide current banner");
        // Must come before the assignment: HideBanner acts on currentBanner and clears it.
        HideBanner();
        currentBanner = chosen;
        chosen->ShowBanner();
    }
}

void AdSdk::HideBanner() {
    if (currentBanner != nullptr) {
        currentBanner->HideBanner();
        currentBanner = nullptr;
    }
}

void AdSdk::ShowInterstitial() {
    // Refusing an interval below 1 also keeps the remainder below from dividing by zero.
    if (adConfg == nullptr || !adConfg->showInterstitial || adConfg->showInterval < 1) {
        if (!interstitialNoticeLogged) {
            interstitialNoticeLogged = true;
            engine::Log::Info("AdSdk ShowInterstitial: not configured, no interstitial shown");
        }
        return;
    }
    const int32_t p = DataStats::Instance()->playTimes();
    engine::Log::Info(
        engine::Str("ShowInterstitial adConfg.showInterstitial = ", adConfg->showInterstitial,
                    ", adConfg.showInterval = ", adConfg->showInterval,
                    ", DataStats.Instance.playTimes = ", p));
    // A mathematical remainder: a stored count below one is never a multiple's successor.
    const int64_t since = static_cast<int64_t>(p) - 1;
    // With an interval of 3, play counts 1, 4 and 7 pass. The sign test is needed because a count
    // of -2 gives -3, whose remainder is also 0. The 64-bit type keeps the subtraction from
    // overflowing at the lowest count.
    if (since < 0 || since % adConfg->showInterval != 0) {
        return;
    }
    if (AdBase* ad = Choose(false)) {
        StartCoroutine(ShowLater(ad, engine::Utils::GetRandomInt(4)));
    }
}

// The provider is picked before the wait and must still exist after it. AdAdmob and AdFacebook
// test their loaded flag again when asked to show.
engine::Routine AdSdk::ShowLater(AdBase* ad, int seconds) {
    co_await engine::WaitForSeconds{static_cast<double>(seconds)};
    ad->ShowInterstitial();
}

// Tries the promotion dialog first, then falls back to the plain quit window if there is no unit,
// no registered dialog or the dialog answers false.
void AdSdk::ShowQuit() {
    if (showSelfAd) {
        SelfAd* selfAd = SelfAd::Instance();
        std::optional<SelfAdUnit> adUnit;
        if (selfAd != nullptr) {
            adUnit = selfAd->GetAvaiableAd("quit", true);
        }
        if (adUnit) {
            const auto& showQuit = Dialogs().showQuit;
            if (showQuit && showQuit(*adUnit)) {
                return;
            }
            engine::Log::Warning("AdSdk ShowQuit: the promotion quit dialog did not open");
        }
    }
    // The first call fetches the stored function and the second runs it; calling an empty
    // std::function would throw.
    if (!QuitOpener() || !QuitOpener()()) {
        engine::Log::Warning("AdSdk ShowQuit: there is no quit window to open");
    }
}

void AdSdk::ShowRate() {
    engine::Device::OpenUrl(StorePageUrl(engine::Device::PackageId()));
}

void AdSdk::SentToBack() {
    engine::Log::Info("AdSdk SentToBack");
    engine::Device::MoveToBack();
}

void AdSdk::OnPause() {
    engine::Log::Info("AdSdk OnPause");
    if (umengClass != nullptr) {
        umengClass->onPause();
    }
    pauseDT = engine::Time::Now();
}

void AdSdk::OnResume() {
    engine::Log::Info("AdSdk OnResume");
    if (umengClass != nullptr) {
        umengClass->onResume();
    }
    using namespace std::chrono;
    // An absence of exactly 60 seconds is not long enough. The play-count rule in ShowInterstitial
    // still applies.
    if (!pauseDT || engine::Time::Now() - *pauseDT > seconds(60)) {
        ShowInterstitial();
    }
}

std::string AdSdk::StorePageUrl(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

}  // namespace noughts::ads
