/*
 * Shows one promotion full size, with a tag picture and a close button. SetAd stores the unit and
 * must come before ShowAdInterstitial, which activates the view with its parts hidden and starts
 * SetTexture. That coroutine waits for the picture file, fills in the images and ends in
 * OnSetTextureFinish, which reveals the parts and plays the opening animation. The close button
 * and the back key both lead to Closing, which plays the animation backwards, runs the stored
 * callback and hides the view.
 */
#include "ui/SelfAdInterstitial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Tween.h"
#include "promo/AssetDownloader.h"
#include "ui/UIDialog.h"

namespace noughts::inline ui {

SelfAdInterstitial::SelfAdInterstitial(engine::Image* image, engine::Image* tag,
                                       engine::Button* close, engine::Tween* animation)
    : aniDialog(animation), uiAdImage(image), uiAdTag(tag), uiCloseBtn(close) {
    if (uiCloseBtn != nullptr) {
        uiCloseBtn->onClick.AddListener([this] { OnClose(); });
    }
    // The picture reacts to a tap only if its object also carries a Button; without one the
    // promotion is shown but cannot be opened.
    if (uiAdImage != nullptr) {
        if (auto* tap = uiAdImage->gameObject()->GetComponent<engine::Button>()) {
            tap->onClick.AddListener([this] { OnAdClick(); });
        }
    }
}

SelfAdInterstitial* SelfAdInterstitial::Create(engine::GameObject* parent,
                                               std::string_view templateName) {
    // "UIAdsWindow" gives "Prefabs/UIAdsWindow"; an empty name falls back to the default template.
    std::string path =
        engine::Str("Prefabs/", templateName.empty() ? "SelfAdInterstitial" : templateName);
    engine::GameObject* view = engine::Resources::Instantiate(path, parent);
    if (view == nullptr) {
        return nullptr;
    }
    auto& r = view->rectTransform();
    // Whatever place and scale the template was saved with are reset, so that the view fills its
    // parent.
    r.SetLocalPosition({0, 0});
    r.localScale = {1, 1};
    r.StretchToParent();
    return view->GetComponent<SelfAdInterstitial>();
}

bool SelfAdInterstitial::IsShowing() const {
    return gameObject()->activeSelf();
}

void SelfAdInterstitial::SetAd(const SelfAdUnit& unit) {
    engine::Log::Info(engine::Str("SetAd adUnit = ", engine::OutsideText(unit.assetName)));
    // A copy is kept, because the picture path is read when loading starts and the address only at
    // a click.
    adUnit = unit;
}

void SelfAdInterstitial::Awake() {
    gameObject()->AddComponent<engine::FocusScope>();  // a layer for keys, as for the back key
}

void SelfAdInterstitial::ShowAdInterstitial(std::function<void()> callback) {
    // The callback is replaced even when the view is already up; such a call changes only who is
    // told of the close and loads no picture again.
    closeCb = std::move(callback);
    if (IsShowing()) {
        return;
    }
    gameObject()->SetActive(true);
    // The parts stay hidden until loading has ended, so the player does not see an empty frame or
    // the previous promotion's picture.
    for (engine::Component* part :
         {static_cast<engine::Component*>(uiAdImage), static_cast<engine::Component*>(uiAdTag),
          static_cast<engine::Component*>(uiCloseBtn)}) {
        if (part != nullptr) {
            part->gameObject()->SetActive(false);
        }
    }
    engine::Log::Info("SetAd ShowAdInterstitial 2");
    StartCoroutine(SetTexture());
}

void SelfAdInterstitial::OnAdClick() {
    if (adUnit) {
        engine::Device::OpenUrl(adUnit->url);
    }
}

void SelfAdInterstitial::OnClose() {
    StartCoroutine(Closing());
}

void SelfAdInterstitial::Update() {
    // Only the topmost layer answers the back key, so a dialog lying over this one is closed
    // first.
    if (engine::Input::GetBackKeyDown() && TopmostBackLayer() == this) {
        engine::Input::UseBackKey();  // one press closes one layer
        OnClose();
    }
}

// Needs a unit to be set; SetTexture checks that before calling.
SelfAdInterstitial::PictureJob SelfAdInterstitial::StartPictureLoad() const {
    std::string path = adUnit->texutre;
    // A file address names the same file: read it by its path.
    if (const auto at = path.find("file://"); at != std::string::npos) {
        path = path.substr(at + std::string_view("file://").size());
    }
    return engine::LoadPictureFileOffLoop(std::move(path), AssetDownloader::Bounds());
}

engine::WaitUntil SelfAdInterstitial::Loaded(PictureJob job) {
    // The condition holds its own handle on the job, while SetTexture keeps another to read the
    // result afterwards.
    return engine::WaitUntil{[job = std::move(job)] { return job->done(); }};
}

void SelfAdInterstitial::ApplyPicture(const engine::PictureLoad& load) {
    engine::Log::Info(engine::Str("OnSetTexture www.error = ", load.error));
    // After a failed load the image keeps the sprite it had, and SetTexture still goes on to
    // reveal the close button.
    if (load.picture && uiAdImage != nullptr) {
        engine::Log::Info(engine::Str("OnSetTexture picture = ", load.picture->width(), "x",
                                      load.picture->height()));
        uiAdImage->SetSprite(load.picture);
    }
}

engine::Routine SelfAdInterstitial::SetTexture() {
    // Even without a unit the finish step runs, or the view would stay active with its close
    // button hidden.
    if (!adUnit) {
        OnSetTextureFinish();
        co_return;
    }
    engine::Log::Info(
        engine::Str("OnSetTexture www.error = ", engine::OutsideText(adUnit->texutre)));
    PictureJob job = StartPictureLoad();
    engine::WaitUntil loaded = Loaded(job);  // named: see WaitUntil
    co_await loaded;
    ApplyPicture(job->value());
    const int index = engine::Utils::GetRandomInt(static_cast<int>(appTagName.size()));
    engine::Log::Info(engine::Str("appTagName.Count = ", appTagName.size(), ", index = ", index));
    // The drawn index, from 0 to size - 1, is valid only for a list that has names, hence the
    // check before it is used.
    if (uiAdTag != nullptr && !appTagName.empty()) {
        uiAdTag->SetSprite(engine::Resources::LoadPicture("Ads/" + appTagName[index]));
    }
    OnSetTextureFinish();
}

void SelfAdInterstitial::OnSetTextureFinish() {
    for (engine::Component* part :
         {static_cast<engine::Component*>(uiAdImage), static_cast<engine::Component*>(uiAdTag),
          static_cast<engine::Component*>(uiCloseBtn)}) {
        if (part != nullptr) {
            part->gameObject()->SetActive(true);
        }
    }
    if (aniDialog != nullptr) {
        aniDialog->PlayForward();
    }
}

engine::Routine SelfAdInterstitial::Closing() {
    if (aniDialog != nullptr) {
        aniDialog->PlayReverse();
        // Waits out the whole reverse run: a delay of 0.1 and a duration of 0.3 make 0.4 seconds.
        // Without the wait the view would vanish before the animation was seen.
        co_await engine::WaitForSeconds{aniDialog->delay + aniDialog->duration};
    }
    if (closeCb) {
        // Running a copy also keeps the function alive if the callback itself stores a new one in
        // closeCb.
        auto callback = closeCb;  // kept: a second close runs it again
        callback();
    }
    // Hidden only after the callback, so IsShowing still answers true while the callback runs.
    gameObject()->SetActive(false);
}

}  // namespace noughts::ui
