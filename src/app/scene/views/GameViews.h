#pragma once

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ui {
class UIGame;
}  // namespace noughts::ui

namespace noughts {}  // namespace noughts

namespace noughts::app {

// Registers the match screen's pictures and sounds and its view templates: "Prefabs/UICell" and
// the win-line pieces "Prefabs/Point_blue", "Prefabs/Line_blue", "Prefabs/Point_red",
// "Prefabs/Line_red". Called once before BuildGame.
void RegisterGameResources();

// The match screen's view tree under `canvas`, rooted at an object named "UIGame": header with
// the back and options buttons, the score card with the turn marker, the run-length badges, the
// board and the status line. Answers the screen's component with its view fields set.
UIGame* BuildGame(engine::GameObject* canvas);

}  // namespace noughts::app
