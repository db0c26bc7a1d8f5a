#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace noughts::engine {
class Button;
class GameObject;
class Text;
}  // namespace noughts::engine

namespace noughts {

// One cell of the board view: shows an O, an X or nothing, and reports a click while empty.
class UICell : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UICell";

    engine::Button* mClickBtn = nullptr;
    engine::GameObject* Opieces = nullptr;  // the O image; carries a placement sound
    engine::GameObject* Xpieces = nullptr;  // the X image; carries a placement sound
    engine::Text* uiScoreTxt = nullptr;
    std::function<void(UICell*)> callback;
    int32_t pieces = 0;  // 0 none, 1 O, 2 X
    int32_t cellIndex = 0;

    // A cell view from the "Prefabs/UICell" template under `parent`, empty; the grid sizes it.
    static UICell* Create(engine::GameObject* parent, int32_t index,
                          std::function<void(UICell*)> cb);

    // Finds its parts in the template and wires the click area.
    void Awake() override;

    void OnCellClick();
    void SetPiece(int32_t p);
    void SetDebugScoreText(const std::string& text);
    void DestroyItself();
};

}  // namespace noughts
