#include "app/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace noughts::app {

// Until the screens are assembled here, the scene is one empty canvas with a background.
void BuildGameScene(const PlayOptions&) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* background = engine::GameObject::Create("Background", canvas);
    background->rectTransform().StretchToParent();
    background->AddComponent<engine::Image>()->color = engine::Color::Hex(0x20304a);
}

}  // namespace noughts::app
