#pragma once

#include "ui/UIDialog.h"

namespace noughts {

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

    // A colour theme chosen during a match is drawn once the match has been left.
    void OnOpening() override;
    // Replaces the base back handling: the menu stays open and the quit prompt opens over it.
    void Update() override;

private:
    void CloseThenShow(UIDialog* next);
};

}  // namespace noughts
