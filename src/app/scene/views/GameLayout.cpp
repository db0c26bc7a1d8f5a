#include "app/scene/views/GameLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace noughts::app {

namespace {

constexpr float kMargin = 40;
// Below this width to height the board beside the panel would be smaller than above it.
constexpr float kLandscapeFrom = 1.25f;
// The largest the panel grows beside a wide board, and the least of the width the board takes.
constexpr float kPanelMaxScale = 1.5f;
constexpr float kBoardShareMin = 0.6f;
// The status strip's centre in the landscape panel, under the run badge.
constexpr engine::Vec2 kStripLandscape{0, -560};

void PlaceCentred(engine::RectTransform& r, engine::Vec2 position, float scale) {
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    r.localScale = {scale, scale};
}

}  // namespace

GameLayout::GameLayout(engine::GameObject* panel, engine::GameObject* strip,
                       engine::GameObject* board)
    : panel_(panel),
      strip_(strip),
      board_(board),
      portraitBoard_(board->rectTransform().anchoredPosition),
      portraitStrip_(strip->rectTransform().anchoredPosition) {}

void GameLayout::OnEnable() {
    Apply();
}

void GameLayout::Update() {
    if (!(rectTransform().size() == laidOutFor_)) {
        Apply();
    }
}

void GameLayout::Apply() {
    const engine::Vec2 size = rectTransform().size();
    laidOutFor_ = size;
    engine::RectTransform& panel = panel_->rectTransform();
    engine::RectTransform& strip = strip_->rectTransform();
    engine::RectTransform& board = board_->rectTransform();
    const float boardSide = board.sizeDelta.x;

    if (size.x < kLandscapeFrom * size.y) {
        panel.StretchToParent();
        panel.localScale = {1, 1};
        strip.anchoredPosition = portraitStrip_;
        board.anchorMin = board.anchorMax = {0.5f, 1};
        board.pivot = {0.5f, 0.5f};
        board.anchoredPosition = portraitBoard_;
        board.localScale = {1, 1};
        return;
    }

    // The board as tall as the screen allows, leaving the panel at least the rest of a share.
    const float side = std::min(size.y - 2 * kMargin, (size.x - 3 * kMargin) * kBoardShareMin);
    const float rest = size.x - 3 * kMargin - side;
    const float panelScale = std::min(
        {kPanelMaxScale, rest / kLandscapePanel.x, (size.y - 2 * kMargin) / kLandscapePanel.y});
    const float left = -size.x / 2 + kMargin;
    PlaceCentred(board, {left + side / 2, 0}, side / boardSide);

    const float panelLeft = left + side + kMargin;
    const float panelRight = size.x / 2 - kMargin;
    panel.sizeDelta = kLandscapePanel;
    PlaceCentred(panel, {(panelLeft + panelRight) / 2, 0}, panelScale);
    strip.anchoredPosition = kStripLandscape;
}

}  // namespace noughts::app
