#pragma once

#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The home screen. It leads to the level select, the two match setup dialogs and the options;
// its back key asks whether to quit (a prompt already showing over it takes the key itself).
// Each way out closes the menu first and opens the next screen once the menu has closed, with
// the menu as that screen's previous dialog.
class UIMenu : public UIDialog {
public:
    void Levels();
    void OnePlayer();
    void TowPlayers();
    void Options();
    // The match left or cut off in play, where it was; offered only while one is kept.
    void Resume();
    // The finished matches, newest first, each with its review.
    void RecentMatches();
    void Statistics();

    // Set by the view builder: the Resume button and the line it takes the place of.
    engine::GameObject* uiResume = nullptr;
    engine::GameObject* uiHintLine = nullptr;

    // Offers Resume while a match is kept; a colour theme chosen during a match is drawn once the
    // match has been left.
    void OnOpening() override;
    // Replaces the base back handling: the menu stays open and the quit prompt opens over it.
    void Update() override;

private:
    void CloseThenShow(UIDialog* next);
};

}  // namespace noughts::ui
