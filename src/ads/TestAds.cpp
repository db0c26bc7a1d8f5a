/*
 * Simulates ads without a real network: a load is a coroutine that waits, judges the unit id and
 * answers through hooks, and an ad is a small tree of engine views switched on and off. Each ad
 * object shares a Slot with a TestAdLoader component on its host object, so either side may go
 * first: the component's OnDestroy clears the view pointers, while the ad's destructor clears the
 * hooks and destroys the host. Show has an effect only after a load has succeeded, so a caller
 * loads, waits for onLoaded and then shows.
 */
#include "ads/TestAds.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/BackLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace noughts::inline ads {

// The stand-ins are drawn with the engine's views throughout.
using namespace engine;
namespace {

// How long a test network takes to answer a load.
constexpr double kLoadSeconds = 0.4;

}  // namespace

// What an ad shares with the component that runs its loads: the component clears it when its
// object goes, so an ad that outlives its views (the scene ended first) touches nothing.
struct TestBannerAd::Slot {
    std::string network;
    std::string unitId;
    GameObject* host = nullptr;  // active, drawn nothing: runs the loads
    GameObject* view = nullptr;  // the ad itself, inactive until shown
    // Set by a successful load and cleared as soon as a new one starts; both kinds of ad refuse to
    // show while it is false.
    bool loaded = false;
    // The hooks hold a reference to the ad (see WireHooks), so Drop has to empty them before the
    // ad is gone.
    std::function<void()> loadedHook;
    std::function<void(const std::string&)> failedHook;
};

namespace {

// Sits on the slot's host and answers its loads. Drop cuts the link by clearing `slot`, which a
// load still waiting then finds null.
class TestAdLoader : public Component {
public:
    std::shared_ptr<TestBannerAd::Slot> slot;

    // A new load replaces one still waiting: two calls 0.1 s apart give one answer, about 0.4 s
    // after the second.
    void Load() {
        StopAllCoroutines();
        StartCoroutine(Loading());
    }
    // The ad may still hold the slot after this; with null pointers its Show and Hide do nothing
    // and its IsShown answers false.
    void OnDestroy() override {
        if (slot) {
            slot->host = nullptr;
            slot->view = nullptr;
        }
    }

private:
    Routine Loading() {
        co_await WaitForSeconds{kLoadSeconds};
        // Copies: what a hook does may drop the ad, its slot and its hooks (a new request).
        auto s = slot;
        if (!s) {
            co_return;  // the ad went while its load was under way
        }
        // The id alone decides the answer, by a case-sensitive search anywhere in it:
        // "banner_fail_1" fails, "banner_1" loads. `loaded` is set before the hook runs, so a
        // handler may call Show at once.
        if (s->unitId.empty() || s->unitId.find("fail") != std::string::npos) {
            s->loaded = false;
            auto hook = s->failedHook;
            if (hook) {
                hook(Str("no fill for unit '", s->unitId, "' (test network ", s->network, ")"));
            }
        } else {
            s->loaded = true;
            auto hook = s->loadedHook;
            if (hook) {
                hook();
            }
        }
    }
};

// Anchors on opposite corners with no extra size make the object fill its parent, whatever the
// parent's size.
GameObject* Stretch(GameObject* go) {
    auto& r = go->rectTransform();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return go;
}

// Captions start bold; the text is returned so that a caller can change that.
Text* Caption(GameObject* parent, const std::string& text, int size, Vec2 pos, Vec2 box) {
    GameObject* go = GameObject::Create("Caption", parent);
    go->rectTransform().anchoredPosition = pos;
    go->rectTransform().sizeDelta = box;
    auto* t = go->AddComponent<Text>(text, size);
    t->bold = true;
    t->color = Color::Hex(0x1b2430);
    return t;
}

// Without a parent the slot comes back with no host, which leaves the ad inert: it can be loaded
// and shown without effect, and neither hook ever runs.
std::shared_ptr<TestBannerAd::Slot> MakeSlot(std::string network, std::string unitId,
                                             GameObject* parent, const char* kind) {
    auto slot = std::make_shared<TestBannerAd::Slot>();
    slot->network = std::move(network);
    slot->unitId = std::move(unitId);
    if (parent == nullptr) {
        Log::Warning(Str("TestAds: no view to attach the ", slot->network, " ", kind, " to"));
        return slot;
    }
    slot->host = Stretch(GameObject::Create(Str("TestAd_", slot->network, "_", kind), parent));
    slot->host->AddComponent<TestAdLoader>()->slot = slot;
    return slot;
}

// Shared by both kinds of ad. The keywords only reach the log, joined by commas ("a" and "b" give
// "a,b"), and have no influence on the answer.
void Load(const std::shared_ptr<TestBannerAd::Slot>& slot, const char* kind,
          const std::vector<std::string>& keywords) {
    std::string words;
    for (const auto& k : keywords) {
        words += (words.empty() ? "" : ",") + k;
    }
    Log::Info(Str("TestAds: ", slot->network, " loads a ", kind, " for unit '", slot->unitId, "'",
                  words.empty() ? "" : Str(" with keywords ", words)));
    // Cleared at once, not when the answer comes, so an earlier success cannot be shown during the
    // new load or after it fails.
    slot->loaded = false;
    if (slot->host != nullptr) {
        slot->host->GetComponent<TestAdLoader>()->Load();
    }
}

// The slot reaches the ad's own handlers through these; each handler is copied before it runs,
// because what it does may drop the ad.
template <typename Ad>
void WireHooks(TestBannerAd::Slot& slot, Ad& ad) {
    // The ad is captured by reference and its handler looked up at call time, so handlers may be
    // assigned after construction. The ad must keep its address, which its deleted copy operations
    // ensure.
    slot.loadedHook = [&ad] {
        if (auto f = ad.onLoaded) {
            f();
        }
    };
    slot.failedHook = [&ad](const std::string& e) {
        if (auto f = ad.onFailed) {
            f(e);
        }
    };
}

// Run by both destructors. The loader loses its slot before the host is destroyed, so a waiting
// load ends without an answer and OnDestroy has nothing left to clear. The host is already null
// when the scene went first.
void Drop(const std::shared_ptr<TestBannerAd::Slot>& slot) {
    slot->loadedHook = nullptr;
    slot->failedHook = nullptr;
    if (slot->host != nullptr) {
        slot->host->GetComponent<TestAdLoader>()->slot = nullptr;
        Scene::Destroy(slot->host);
        slot->host = nullptr;
        slot->view = nullptr;
    }
}

}  // namespace

TestBannerAd::TestBannerAd(std::string network, std::string unitId, GameObject* parent)
    : slot_(MakeSlot(std::move(network), std::move(unitId), parent, "banner")) {
    WireHooks(*slot_, *this);
    if (slot_->host == nullptr) {
        return;
    }
    GameObject* bar = GameObject::Create("TestBanner", slot_->host);
    auto& r = bar->rectTransform();
    // Spans the full width along the bottom edge; with the pivot at the bar's own bottom,
    // anchoredPosition.y is exactly the gap beneath it, which Show sets and CoveredFromBottom
    // reads.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {0, kHeight};
    bar->AddComponent<Image>()->color = Color::Hex(0xffd54a);
    Caption(bar, Str("TEST AD  ·  ", slot_->network, " banner"), 34, {0, 0}, {680, 90});
    bar->SetActive(false);
    slot_->view = bar;
}

TestBannerAd::~TestBannerAd() {
    Drop(slot_);
}

void TestBannerAd::Load(const std::vector<std::string>& keywords) {
    // Qualified because the member Load would otherwise hide the helper of the same name.
    noughts::Load(slot_, "banner", keywords);
}

// `loaded` stays set, so one load allows the banner to be hidden and shown again repeatedly.
void TestBannerAd::Show(float offset) {
    if (slot_->view != nullptr && slot_->loaded) {
        slot_->view->rectTransform().anchoredPosition = {0, offset};
        slot_->view->SetActive(true);
    }
}

void TestBannerAd::Hide() {
    if (slot_->view != nullptr) {
        slot_->view->SetActive(false);
    }
}

bool TestBannerAd::IsShown() const {
    return slot_->view != nullptr && slot_->view->activeSelf();
}

// Shown at offset 50, the banner reaches 50 + 110 = 160 units up.
float TestBannerAd::CoveredFromBottom() const {
    return IsShown() ? slot_->view->rectTransform().anchoredPosition.y + kHeight : 0;
}

TestInterstitialAd::TestInterstitialAd(std::string network, std::string unitId, GameObject* parent)
    : slot_(MakeSlot(std::move(network), std::move(unitId), parent, "interstitial")) {
    WireHooks(*slot_, *this);
    if (slot_->host == nullptr) {
        return;
    }
    GameObject* cover = Stretch(GameObject::Create("TestInterstitial", slot_->host));
    cover->AddComponent<Image>()->color = Color::Hex(0x10161e).WithAlpha(0.92f);
    cover->AddComponent<FocusScope>();  // over every screen for keys too
    GameObject* card = GameObject::Create("AdClick", cover);
    card->rectTransform().sizeDelta = {600, 820};
    card->AddComponent<Image>()->color = Color::Hex(0xffd54a);
    // A click only reports itself; the ad stays open until it is closed.
    card->AddComponent<Button>()->onClick.AddListener([this] {
        Log::Info(Str("TestAds: ", slot_->network, " interstitial clicked"));
        if (auto f = onClicked) {
            f();
        }
    });
    Caption(card, "TEST AD", 72, {0, 200}, {560, 110});
    Caption(card, Str(slot_->network, " interstitial"), 40, {0, 60}, {560, 70});
    Caption(card, "Nothing to buy: this is how an ad looks here.", 30, {0, -80}, {520, 140})->bold =
        false;
    GameObject* close = GameObject::Create("AdClose", cover);
    // Both anchors on the top-right corner keep the button at a fixed distance from it on any
    // canvas size.
    close->rectTransform().anchorMin = close->rectTransform().anchorMax = {1, 1};
    close->rectTransform().anchoredPosition = {-80, -80};
    close->rectTransform().sizeDelta = {100, 100};
    close->AddComponent<Image>()->color = Color::Hex(0xffffff);
    auto* x = Caption(close, "×", 64, {0, 4}, {100, 100});
    x->bold = false;
    // The view is hidden before onClosed runs, so a handler that asks IsShown gets false. The
    // handler comes last, from a copy, since it may delete this ad.
    auto closeAd = [this] {
        if (slot_->view != nullptr) {
            slot_->view->SetActive(false);
        }
        Log::Info(Str("TestAds: ", slot_->network, " interstitial closed"));
        if (auto f = onClosed) {
            f();
        }
    };
    close->AddComponent<Button>()->onClick.AddListener(closeAd);
    // The back key closes the ad, as its close button does, and reaches nothing under it.
    cover->AddComponent<BackLayer>()->onBack = closeAd;
    cover->SetActive(false);
    slot_->view = cover;
}

TestInterstitialAd::~TestInterstitialAd() {
    Drop(slot_);
}

void TestInterstitialAd::Load(const std::vector<std::string>& keywords) {
    noughts::Load(slot_, "interstitial", keywords);
}

void TestInterstitialAd::Show() {
    if (slot_->view == nullptr || !slot_->loaded) {
        return;
    }
    // One load pays for one showing: after closing, the ad must be loaded again before Show works.
    slot_->loaded = false;
    slot_->view->SetActive(true);
    slot_->host->SetAsLastSibling();  // over every screen
    Log::Info(Str("TestAds: ", slot_->network, " interstitial shown"));
    if (onOpened) {
        onOpened();
    }
}

bool TestInterstitialAd::IsShown() const {
    return slot_->view != nullptr && slot_->view->activeSelf();
}

}  // namespace noughts::ads
