#pragma once

#include <cstdint>

#include "engine/ui/Selectable.h"

namespace noughts::inline ui {

class UIGame;

// The keyboard's place on the match screen's board: one focus stop for the whole board (so Tab
// moves between it and the screen's buttons), over which the arrows and W, A, S, D move a
// cursor from cell to cell, shown by the focus ring round the cell. Return or Space plays the
// cell as a press on it would: the cell's button is clicked when a press at the cell's centre
// reaches it, so every guard of a press holds (whose turn, a taken cell, a match that is over).
// A press on a cell moves the cursor there. On a 3x3 board the digits 1 to 9 play the cells in
// reading order (1 top left, 9 bottom right) at once, wherever the focus is on the screen.
//
// It takes no presses itself: it has no graphic to be hit.
class BoardCursor : public engine::Selectable {
public:
    // The cursor of `game`'s board, made on first use, put on the board's middle cell; called
    // whenever the board is built anew.
    static BoardCursor* Attach(UIGame* game);

    int32_t cell() const { return cell_; }

    void Update() override;
    void OnPointerClick() override {}
    void OnSubmit() override;
    bool OnKey(const engine::KeyPress& press) override;
    bool WantsKey(const engine::KeyPress& press) const override;
    const engine::RectTransform& FocusFrame() const override;

private:
    int32_t Side() const;
    void Centre();
    void PlayDigits();

    UIGame* game_ = nullptr;
    int32_t cell_ = 0;
};

}  // namespace noughts::ui
