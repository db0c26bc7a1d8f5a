/*
 * Moves one cell index, cell_, over the match board by arrows, letters, digits or pointer, and
 * plays the cell through its own button. Attach must run after the board has filled mListCells,
 * since the side and the middle cell are worked out from that list. Update handles digits and
 * pointer presses once per call; OnKey does the steps, and FocusFrame turns cell_ into the
 * rectangle for the ring.
 */
#include "ui/BoardCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "ui/UICell.h"
#include "ui/UIGame.h"

namespace noughts::inline ui {
namespace {

using engine::Key;

// The cursor's step for a key: (columns, rows down), or none.
bool Step(const engine::KeyPress& press, int32_t& dx, int32_t& dy) {
    // With Shift or Ctrl held no key is a step, so OnKey and WantsKey both refuse it and the
    // cursor stays put.
    if (press.shift || press.ctrl) {
        return false;
    }
    dx = 0;
    dy = 0;
    switch (press.key) {
        case Key::Up:
        case Key::W:
            dy = -1;
            return true;
        case Key::Down:
        case Key::S:
            dy = 1;
            return true;
        case Key::Left:
        case Key::A:
            dx = -1;
            return true;
        case Key::Right:
        case Key::D:
            dx = 1;
            return true;
        default:
            return false;
    }
}

}  // namespace

BoardCursor* BoardCursor::Attach(UIGame* game) {
    engine::GameObject* area = game->mLineArea;
    engine::GameObject* screen = area->parent();
    // A cursor already under this screen is used again, so building the board anew does not add a
    // second one.
    BoardCursor* cursor = screen->GetComponentInChildren<BoardCursor>(true);
    if (cursor == nullptr) {
        // Beside the board's views, not in them: those own their children (cells, the line).
        engine::GameObject* view = engine::GameObject::Create("BoardCursor", screen);
        cursor = view->AddComponent<BoardCursor>();
        cursor->preferredFocus = true;
        cursor->focusRingOutset = -4;  // inside the cell: neighbours stay clear
        cursor->game_ = game;
    }
    // The board's rectangle, as it is now: the focus moves to and from the board as a whole.
    engine::RectTransform& mine = cursor->rectTransform();
    const engine::RectTransform& board = area->rectTransform();
    mine.anchorMin = board.anchorMin;
    mine.anchorMax = board.anchorMax;
    mine.pivot = board.pivot;
    mine.anchoredPosition = board.anchoredPosition;
    mine.sizeDelta = board.sizeDelta;
    cursor->Centre();
    return cursor;
}

int32_t BoardCursor::Side() const {
    auto cells = static_cast<double>(game_->mListCells.size());
    // The count is taken to be a square: 9 cells give 3, 16 give 4.
    return static_cast<int32_t>(std::lround(std::sqrt(cells)));
}

void BoardCursor::Centre() {
    int32_t n = Side();
    // Side 3 gives 1 * 3 + 1 = 4, the exact middle; side 4 gives 2 * 4 + 2 = 10, the lower right
    // of the four middle cells.
    cell_ = (n / 2) * n + n / 2;
}

void BoardCursor::Update() {
    PlayDigits();
    for (engine::Vec2 press : engine::Input::Presses()) {
        for (UICell* cell : game_->mListCells) {
            // The press must also reach the cell's own button, so one caught by something lying
            // over the board leaves the cursor where it is.
            if (cell->mClickBtn != nullptr && cell->rectTransform().ContainsCanvasPoint(press) &&
                engine::EventSystem::Target(press) == cell->mClickBtn) {
                cell_ = cell->cellIndex;
                engine::Focus::Set(this);  // the keys go on from where the pointer played
            }
        }
    }
}

void BoardCursor::PlayDigits() {
    if (Side() != 3 || engine::Input::KeyPresses().empty()) {
        return;
    }
    for (int digit = 1; digit <= 9; ++digit) {
        // Relies on the digit keys following Digit0 in order in the Key enumeration.
        engine::KeyPress press{static_cast<Key>(static_cast<int>(Key::Digit0) + digit)};
        if (engine::Input::GetKeyDown(press) && engine::Focus::Reaches(this)) {
            engine::Input::UseKey(press);
            cell_ = digit - 1;
            engine::Focus::Set(this);
            OnSubmit();
        }
    }
}

void BoardCursor::OnSubmit() {
    auto index = static_cast<size_t>(cell_);
    // Also catches an empty board, where cell_ is 0 and there is no cell to play.
    if (index >= game_->mListCells.size()) {
        return;
    }
    UICell* cell = game_->mListCells[index];
    engine::Button* button = cell->mClickBtn;
    // The layout is settled first, so that the centre and the hit test below go by the same,
    // current positions.
    engine::EventSystem::LayoutPass();
    engine::Vec2 centre = cell->rectTransform().CanvasCentre();
    if (button != nullptr && engine::EventSystem::Target(centre) == button) {
        button->OnPointerClick();
    }
}

bool BoardCursor::OnKey(const engine::KeyPress& press) {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t n = Side();
    // An empty board has side 0, which must not reach the division and remainder below.
    if (!Step(press, dx, dy) || n == 0) {
        return false;
    }
    // At an edge the cursor stays: the focus leaves the board by Tab only.
    int32_t col = std::clamp(cell_ % n + dx, 0, n - 1);
    int32_t row = std::clamp(cell_ / n + dy, 0, n - 1);
    // On a 3x3 board Down takes cell 4 to row 2, column 1, cell 7. Down again is held at row 2,
    // and the key still counts as handled.
    cell_ = row * n + col;
    return true;
}

bool BoardCursor::WantsKey(const engine::KeyPress& press) const {
    int32_t dx = 0;
    int32_t dy = 0;
    return Step(press, dx, dy);
}

// Falls back to the cursor's own rectangle, the whole board, when cell_ has no cell.
const engine::RectTransform& BoardCursor::FocusFrame() const {
    auto index = static_cast<size_t>(cell_);
    return index < game_->mListCells.size() ? game_->mListCells[index]->rectTransform()
                                            : rectTransform();
}

}  // namespace noughts::ui
