#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::app {

// Arranges the match screen for the shape of its canvas. Portrait: the panel (header, score,
// run, status, undo and hint) fills the screen with the board between its parts, as built.
// Landscape (a canvas clearly wider than tall): the board takes the height on the left and the
// panel, its status strip moved up under the run badge, stands beside it on the right. Only sizes,
// places and scales change, so every view keeps its name and its state.
class GameLayout : public engine::Component {
public:
    GameLayout(engine::GameObject* panel, engine::GameObject* strip, engine::GameObject* board);

    void OnEnable() override;
    void Update() override;
    // Lays the screen out for its current size.
    void Apply();

    // The panel's size in landscape: the portrait panel down to its status strip.
    static constexpr engine::Vec2 kLandscapePanel{720, 640};

private:
    engine::GameObject* panel_;
    engine::GameObject* strip_;
    engine::GameObject* board_;
    engine::Vec2 portraitBoard_;
    engine::Vec2 portraitStrip_;
    engine::Vec2 laidOutFor_{0, 0};
};

}  // namespace noughts::app
