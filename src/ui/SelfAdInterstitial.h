#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OffLoop.h"
#include "engine/core/Routine.h"
#include "engine/ui/BackLayer.h"
#include "engine/ui/PictureLoad.h"
#include "promo/SelfAdUnitData.h"

namespace noughts::engine {
class Button;
class GameObject;
class HttpRequest;
class Image;
class Tween;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The promotion interstitial: a full-screen picture of a promoted application with a corner tag
// chosen at random ("hot", "new", "free") and a close button. It is inactive until shown; its
// content stays hidden until the picture is set, then animates in. A tap on the picture opens the
// promotion's address; the dialog stays open. The back key closes it.
class SelfAdInterstitial : public engine::Overlay {
public:
    engine::Tween* aniDialog = nullptr;
    engine::Image* uiAdImage = nullptr;
    engine::Image* uiAdTag = nullptr;
    engine::Button* uiCloseBtn = nullptr;
    std::vector<std::string> appTagName{"ad_tip_hot", "ad_tip_new", "ad_tip_free"};
    std::function<void()> closeCb;
    std::optional<SelfAdUnit> adUnit;

    // The views of its template; the close button (and a tap on the picture) is wired here.
    SelfAdInterstitial(engine::Image* image, engine::Image* tag, engine::Button* close,
                       engine::Tween* animation);

    // The dialog of a new view made from the template "Prefabs/<templateName>" (this type's own
    // name when empty), filling `parent`; null when there is no such template.
    static SelfAdInterstitial* Create(engine::GameObject* parent, std::string_view templateName);

    bool IsShowing() const;
    void SetAd(const SelfAdUnit& unit);
    void ShowAdInterstitial(std::function<void()> callback);
    void OnAdClick();
    void OnClose();

    void Awake() override;
    void Update() override;

protected:
    // Reveals the dialog once its pictures are set.
    virtual void OnSetTextureFinish();
    // The promotion's picture, read straight from its cache file by path (any data directory
    // works, whatever its name holds) and decoded away from the frame loop, then put into
    // uiAdImage (which keeps what it had when the picture cannot be read).
    using PictureJob = std::shared_ptr<engine::OffLoop<engine::PictureLoad>>;
    PictureJob StartPictureLoad() const;
    void ApplyPicture(const engine::PictureLoad& load);
    // Holds while the picture is being read.
    static engine::WaitUntil Loaded(PictureJob job);

private:
    engine::Routine SetTexture();
    engine::Routine Closing();
};

}  // namespace noughts::ui
