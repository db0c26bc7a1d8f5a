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

namespace noughts::inline ui {

// One cell of the board view: shows an O, an X or nothing, and reports a click while empty.
class UICell : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UICell";
    // How long a placed piece takes to grow into place (it takes nothing from the turn timing).
    static constexpr double kPlaceSeconds = 0.12;

    engine::Button* mClickBtn = nullptr;
    engine::GameObject* Opieces = nullptr;  // the O image; carries a placement sound
    engine::GameObject* Xpieces = nullptr;  // the X image; carries a placement sound
    engine::Text* uiScoreTxt = nullptr;
    // Overlays, each optional: the latest move's mark, the pointer's highlight, the dimming of a
    // cell that can no longer serve a run.
    engine::GameObject* mLastMove = nullptr;
    engine::GameObject* mHover = nullptr;
    engine::GameObject* mDim = nullptr;
    engine::GameObject* mHint = nullptr;  // the cell a hint proposes
    std::function<void(UICell*)> callback;
    int32_t pieces = 0;  // 0 none, 1 O, 2 X
    int32_t cellIndex = 0;

    // A cell view from the "Prefabs/UICell" template under `parent`, empty; the grid sizes it.
    static UICell* Create(engine::GameObject* parent, int32_t index,
                          std::function<void(UICell*)> cb);

    // Finds its parts in the template and wires the click area.
    void Awake() override;

    void OnCellClick();
    // Shows piece `p` (0 none) at once: a reset or a taken-back move.
    void SetPiece(int32_t p);
    // Shows a piece just played: SetPiece, and the piece grows into place.
    void PlacePiece(int32_t p);
    void SetLastMove(bool on);
    void SetHover(bool on);
    void SetDimmed(bool on);
    void SetHint(bool on);
    void SetDebugScoreText(const std::string& text);
    void DestroyItself();
};

}  // namespace noughts::ui
