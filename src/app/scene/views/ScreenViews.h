#pragma once

// Builders of the screens around the match: each builds its screen's view tree under the
// canvas (the root object named after the screen's class, e.g. "UIMenu"), adds the screen's
// component and returns it. The scene assembly (GameScene.cpp) calls every builder once and
// hands the screens to the controller; the controller closes them at creation, so a builder
// may leave its root active.
//
// Implemented in MenuViews.cpp (menu, setup and options dialogs), DialogViews.cpp (result,
// rating and quit dialogs) and LevelViews.cpp (level select and its bar template).

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ui {
class UIMenu;
class UILevel;
class UITipOnePlayer;
class UITipTowPlayer;
class UITipOptions;
class UITipGameScore;
class UITipRate;
class UIQuitWindow;
class SelfAdInterstitial;
class SelfAdQuitDialog;
class UIReview;
class UIRecentMatches;
class UIStatistics;
class UISavedGames;
}  // namespace noughts::ui

namespace noughts::app {

UIMenu* BuildMenu(engine::GameObject* canvas);
UILevel* BuildLevel(engine::GameObject* canvas);
UITipOnePlayer* BuildTipOnePlayer(engine::GameObject* canvas);
UITipTowPlayer* BuildTipTowPlayer(engine::GameObject* canvas);
UITipOptions* BuildTipOptions(engine::GameObject* canvas);
UITipGameScore* BuildTipGameScore(engine::GameObject* canvas);
UITipRate* BuildTipRate(engine::GameObject* canvas);
UIQuitWindow* BuildQuitWindow(engine::GameObject* canvas);
SelfAdInterstitial* BuildAdInterstitial(engine::GameObject* canvas);
SelfAdQuitDialog* BuildAdQuitDialog(engine::GameObject* canvas);
// In HistoryViews.cpp: the review, the recent matches, the saved games and the statistics.
UIReview* BuildReview(engine::GameObject* canvas);
UIRecentMatches* BuildRecentMatches(engine::GameObject* canvas);
UISavedGames* BuildSavedGames(engine::GameObject* canvas);
UIStatistics* BuildStatistics(engine::GameObject* canvas);

// Registers the view templates and pictures of these screens ("Prefabs/UILevelBar", their
// backgrounds and icons) with the engine's resource registry; called once before the builders.
void RegisterScreenResources();

}  // namespace noughts::app
