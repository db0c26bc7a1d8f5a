/*
 * Builds the canvas that the harness and script tests press, type at and read. Two helpers place
 * boxes and labelled buttons, and the listeners make each press observable by writing a log line,
 * showing a view or raising a counter. The tests match names, log texts and sibling order
 * literally, so changing one of them here changes what they find.
 */
#include "TestScene.h"

#include <string>

#include "engine/backend/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace noughts::app::testing {
namespace {

using namespace noughts::engine;

GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->rectTransform().sizeDelta = size;
    go->rectTransform().anchoredPosition = pos;
    return go;
}

// The caption is a child named "Label" that shows the button's own name; the scripts address it as
// Levels/Label. The Button is returned so that the caller can attach a listener or disable it.
Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos) {
    GameObject* go = Box(name, parent, pos, {200, 80});
    go->AddComponent<Image>()->color = Color::Hex(0x3070c0);
    Box("Label", go, {0, 0}, {200, 80})->AddComponent<Text>(name, 28);
    return go->AddComponent<Button>();
}

class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { Log::Info(Str("paused ", paused)); }
};

// Closes its view on the back key.
class BackCloses : public Component {
public:
    void Update() override {
        if (Input::GetBackKeyDown()) {
            gameObject()->SetActive(false);
        }
    }
};

}  // namespace

void BuildTestScene(const PlayOptions&) {
    // A static switch, not part of the scene: with it off, back closes UILevel through BackCloses
    // and requests no quit.
    Application::quitOnBack = false;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<PauseProbe>();

    GameObject* menu = Box("UIMenu", canvas, {0, 0}, {720, 1280});
    menu->AddComponent<Image>()->color = Color::Hex(0x202830);
    GameObject* level = Box("UILevel", canvas, {0, 0}, {600, 600});
    level->AddComponent<Image>()->color = Color::Hex(0x405060);
    Box("mTitle", level, {0, 200}, {400, 80})->AddComponent<Text>("Levels", 40);
    level->AddComponent<BackCloses>();
    level->SetActive(false);

    Text* count = Box("mCount", menu, {0, 400}, {300, 80})->AddComponent<Text>("0", 40);
    // The count lives in the label itself: "0" is parsed, raised and written back as "1". The text
    // must stay a number, since std::stoi throws on anything else.
    MakeButton("Levels", menu, {0, 200})->onClick.AddListener([level, count] {
        Log::Info("Levels pressed");
        level->SetActive(true);
        count->text = std::to_string(std::stoi(count->text) + 1);
    });
    MakeButton("Covered", menu, {0, 0})->onClick.AddListener([] { Log::Info("Covered pressed"); });
    // Created after Covered at the same position, so it lies on top and takes the press. It is 100
    // wide against the button's 200, covering the middle and leaving 50 free on either side.
    Box("Cover", menu, {0, 0}, {100, 100})->AddComponent<Image>()->color = Color::Hex(0x808080);
    MakeButton("Disabled", menu, {0, -100})->interactable = false;

    GameObject* game = Box("UIGame", canvas, {0, -400}, {400, 100});
    // The grid places the cells, so their own {0, 0} positions do not matter; four cells of 100
    // fit the width of 400.
    auto* grid = game->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = Box("Cell" + std::to_string(i), game, {0, 0}, {100, 100});
        cell->AddComponent<Image>();
        GameObject* o = Box("Opieces", cell, {0, 0}, {80, 80});
        o->AddComponent<Image>()->color = Color::Hex(0xff0000);
        o->SetActive(false);
        // Captures i by value, so each cell logs its own index after the loop has ended.
        cell->AddComponent<Button>()->onClick.AddListener([o, i] {
            o->SetActive(true);
            Log::Info(Str("cell ", i));
        });
    }
}

}  // namespace noughts::app::testing
