#include "app/scene/views/GameViews.h"

#include <string>

#include "app/scene/art/GameArt.h"
#include "app/scene/views/GameLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "ui/UICell.h"
#include "ui/UIGame.h"

namespace noughts::app {

using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

namespace {

constexpr Vec2 kTop{0.5f, 1};  // anchored to the middle of the parent's top edge
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};  // the corner the grid places its cells from

// Where the board and the status strip stand in portrait (centres, from the screen's top).
constexpr float kBoardSide = 720;
constexpr Vec2 kBoardPortrait{0, -812};
constexpr Vec2 kStripPortrait{0, -1226};

// The height of the line piece at a cell width of 240 units; thinner on smaller cells.
constexpr float kLineThickness = 30;

GameObject* Node(GameObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    engine::RectTransform& r = go->rectTransform();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return go;
}

Image* AddImage(GameObject* go, const char* picture, bool blocksPresses = false) {
    Image* image = go->AddComponent<Image>(picture);
    image->raycastTarget = blocksPresses;
    return image;
}

Text* AddText(GameObject* go, std::string text, int size, engine::Color color, bool bold = false) {
    Text* t = go->AddComponent<Text>(std::move(text), size);
    t->color = color;
    t->bold = bold;
    t->wrap = false;
    t->bestFit = true;
    return t;
}

// A round button with an icon, named after the operation it calls.
engine::Button* RoundButton(GameObject* parent, const char* name, Vec2 position, const char* icon,
                            float side = 96) {
    GameObject* go = Node(parent, name, kTop, position, {side, side});
    Image* back = AddImage(go, GameArt::kRoundButton, true);
    engine::Button* button = go->AddComponent<engine::Button>();
    button->targetGraphic = back;
    const float iconSide = side * 2 / 3;
    AddImage(Node(go, "Icon", kCentre, {0, 0}, {iconSide, iconSide}), icon);
    return button;
}

// A piece image of a cell: inset in the cell, hidden until a piece is placed, with its sound.
GameObject* CellPiece(GameObject* cell, const char* name, const char* picture, const char* sound) {
    GameObject* go = GameObject::Create(name, cell);
    engine::RectTransform& r = go->rectTransform();
    r.anchorMin = {0.14f, 0.14f};
    r.anchorMax = {0.86f, 0.86f};
    r.sizeDelta = {0, 0};
    go->SetActive(false);
    AddImage(go, picture);
    go->AddComponent<engine::AudioSource>(sound);
    // The placement: the piece grows into place; off until a move plays it.
    engine::MakeScaleTween(go, {0.55f, 0.55f}, {1, 1}, UICell::kPlaceSeconds)->SetEnabled(false);
    return go;
}

// An overlay over the whole tile, hidden until the cell asks for it.
GameObject* CellOverlay(GameObject* cell, const char* name, const char* picture) {
    GameObject* go = GameObject::Create(name, cell);
    go->rectTransform().StretchToParent();
    AddImage(go, picture);
    go->SetActive(false);
    return go;
}

GameObject* BuildCell(GameObject* parent) {
    GameObject* cell = GameObject::Create("UICell", parent);
    cell->rectTransform().anchorMin = cell->rectTransform().anchorMax = kTopLeft;
    Image* tile = AddImage(cell, GameArt::kCell, true);
    engine::Button* button = cell->AddComponent<engine::Button>();
    button->targetGraphic = tile;
    CellOverlay(cell, "Hover", GameArt::kCellHover);
    CellOverlay(cell, "Dim", GameArt::kCellDim);
    CellPiece(cell, "Opieces", GameArt::kPieceO, GameArt::kSoundPlaceO);
    CellPiece(cell, "Xpieces", GameArt::kPieceX, GameArt::kSoundPlaceX);
    CellOverlay(cell, "LastMove", GameArt::kLastMove);
    CellOverlay(cell, "Hint", GameArt::kCellHint);
    // The computer's per-cell score; written on every turn but kept out of the player's sight.
    GameObject* score = GameObject::Create("uiScoreTxt", cell);
    score->rectTransform().StretchToParent();
    AddText(score, "", 20, Palette::kInkSoft);
    score->SetActive(false);
    cell->AddComponent<UICell>();
    return cell;
}

// A win-line piece: pivot at the middle of its left edge, anchored like the cells, so that
// placed at the first cell's centre and turned there it reaches the last cell's centre. Its
// sound starts disabled; DrawLine enables it by the sound setting.
GameObject* BuildLine(GameObject* parent, const char* name, const char* picture) {
    GameObject* line = GameObject::Create(name, parent);
    line->SetActive(false);
    engine::RectTransform& r = line->rectTransform();
    r.anchorMin = r.anchorMax = kTopLeft;
    r.pivot = {0, 0.5f};
    r.sizeDelta = {100, kLineThickness};
    AddImage(line, picture);
    line->AddComponent<engine::AudioSource>(GameArt::kSoundLine)->SetEnabled(false);
    line->SetActive(true);
    return line;
}

GameObject* BuildPoint(GameObject* parent, const char* name, const char* picture) {
    GameObject* point = GameObject::Create(name, parent);
    engine::RectTransform& r = point->rectTransform();
    r.anchorMin = r.anchorMax = kTopLeft;
    r.sizeDelta = {100, 100};
    AddImage(point, picture);
    return point;
}

// The score card: each side's piece and name, the running score between them and the turn
// marker behind the side to move.
void BuildScoreCard(GameObject* root, UIGame* game) {
    GameObject* card = Node(root, "ScoreCard", kTop, {0, -250}, {680, 212});
    AddImage(card, GameArt::kCard);

    constexpr float kSideX = 215;
    GameObject* tip = Node(card, "mCurrentTip", kCentre, {-kSideX, 3}, {230, 180});
    AddImage(tip, GameArt::kTurn);
    game->mCurrentTip = engine::MakePositionTween(tip, {-kSideX, 3}, {kSideX, 3}, 0.25);
    game->mCurrentTip->SetEnabled(false);

    GameObject* sideO = Node(card, "SideO", kCentre, {-kSideX, 3}, {230, 180});
    AddImage(Node(sideO, "Piece", kCentre, {0, 24}, {92, 92}), GameArt::kPieceO);
    game->mNameOTxt = AddText(Node(sideO, "mNameOTxt", kCentre, {0, -52}, {210, 40}), "You", 28,
                              Palette::kInk, true);

    GameObject* sideX = Node(card, "SideX", kCentre, {kSideX, 3}, {230, 180});
    AddImage(Node(sideX, "Piece", kCentre, {0, 24}, {92, 92}), GameArt::kPieceX);
    game->mNameXTxt = AddText(Node(sideX, "mNameXTxt", kCentre, {0, -52}, {210, 40}), "Computer",
                              28, Palette::kInk, true);

    game->mScoreTxt = AddText(Node(card, "mScoreTxt", kCentre, {0, 14}, {200, 96}), "0 : 0", 72,
                              Palette::kInk, true);
    AddText(Node(card, "ScoreLabel", kCentre, {0, -52}, {200, 36}), "SCORE", 22, Palette::kInkSoft,
            true);
}

// One run-length badge: the pill with its dots and the words.
GameObject* BuildGoal(GameObject* parent, const char* name, const char* picture, int link) {
    GameObject* goal = Node(parent, name, kCentre, {0, 0}, {400, 72});
    AddImage(goal, picture);
    float textLeft = 44.0f + 30.0f * static_cast<float>(link);
    float width = 400.0f - textLeft - 24.0f;
    AddText(Node(goal, "Label", kCentre, {textLeft + width / 2 - 200, 0}, {width, 44}),
            std::to_string(link) + " in a row", 28, Palette::kPaper, true);
    return goal;
}

}  // namespace

void RegisterGameResources() {
    RegisterGameArt();
    engine::Resources::RegisterTemplate(UICell::kTemplate, BuildCell);
    engine::Resources::RegisterTemplate("Prefabs/Line_blue", [](GameObject* parent) {
        return BuildLine(parent, "Line_blue", GameArt::kLineBlue);
    });
    engine::Resources::RegisterTemplate("Prefabs/Line_red", [](GameObject* parent) {
        return BuildLine(parent, "Line_red", GameArt::kLineRed);
    });
    engine::Resources::RegisterTemplate("Prefabs/Point_blue", [](GameObject* parent) {
        return BuildPoint(parent, "Point_blue", GameArt::kPointBlue);
    });
    engine::Resources::RegisterTemplate("Prefabs/Point_red", [](GameObject* parent) {
        return BuildPoint(parent, "Point_red", GameArt::kPointRed);
    });
}

UIGame* BuildGame(GameObject* canvas) {
    GameObject* root = GameObject::Create("UIGame", canvas);
    root->rectTransform().StretchToParent();
    root->AddComponent<engine::CanvasGroup>();
    GameObject* background = Node(root, "Background", kCentre, {0, 0}, {0, 0});
    AddImage(background, GameArt::kBackground, true);
    background->rectTransform().StretchToParent();
    // The match keeps clear of a docked banner; its background still fills the canvas.
    auto* fit = root->AddComponent<engine::SafeAreaFit>();
    fit->fullCanvas.push_back(background);
    fit->Apply();

    UIGame* game = root->AddComponent<UIGame>();
    game->aniDialog = engine::MakeAlphaTween(root, 0, 1, 0.25);
    game->aniDialog->SetEnabled(false);
    game->mCanvas = canvas;

    // The panel: everything but the board. It fills the screen in portrait; GameLayout stands
    // it beside the board in a landscape window.
    GameObject* panel = GameObject::Create("Panel", root);
    panel->rectTransform().StretchToParent();

    // Header: back, title and level line, options.
    RoundButton(panel, "OnClose", {-292, -74}, GameArt::kIconBack)->onClick.AddListener([game] {
        game->OnClose();
    });
    RoundButton(panel, "Options", {292, -74}, GameArt::kIconOptions)->onClick.AddListener([game] {
        game->Options();
    });
    game->mTitleTxt =
        AddText(Node(panel, "mTitleTxt", kTop, {0, -58}, {440, 56}), "", 44, Palette::kInk, true);
    game->mInfoTxt =
        AddText(Node(panel, "mInfoTxt", kTop, {0, -106}, {440, 36}), "", 26, Palette::kInkSoft);

    BuildScoreCard(panel, game);

    GameObject* goals = Node(panel, "Goal", kTop, {0, -404}, {400, 72});
    game->uiGoal3 = BuildGoal(goals, "uiGoal3", GameArt::kGoal3, 3);
    game->uiGoal4 = BuildGoal(goals, "uiGoal4", GameArt::kGoal4, 4);
    game->uiGoal5 = BuildGoal(goals, "uiGoal5", GameArt::kGoal5, 5);

    // The status strip under the board: the undo button at its left end, the status line and,
    // after an early draw, its reason.
    GameObject* strip = Node(panel, "StatusStrip", kTop, kStripPortrait, {720, 100});
    game->mTurnTxt =
        AddText(Node(strip, "mTurnTxt", kTop, {0, -40}, {480, 52}), "", 36, Palette::kInk, true);
    game->mEndWhyTxt =
        AddText(Node(strip, "mEndWhyTxt", kTop, {0, -78}, {480, 30}), "", 22, Palette::kInkSoft);
    game->mEndWhyTxt->gameObject()->SetActive(false);
    game->mUndoBtn = RoundButton(strip, "Undo", {-304, -50}, GameArt::kIconUndo, 84);
    game->mUndoBtn->onClick.AddListener([game] { game->Undo(); });
    game->mUndoBtn->shortcut = engine::KeyPress{engine::Key::Z, false, true};
    game->mUndoBtn->gameObject()->SetActive(false);
    // At the right end: the hint, with the reason on the line under the status.
    game->mHintBtn = RoundButton(strip, "Hint", {304, -50}, GameArt::kIconHint, 84);
    game->mHintBtn->onClick.AddListener([game] { game->ShowHint(); });
    game->mHintBtn->shortcut = engine::KeyPress{engine::Key::H};
    game->mHintTxt = AddText(Node(strip, "mHintTxt", kTop, {0, -78}, {480, 30}), "", 22,
                             Palette::kInkSoft, true);
    game->mHintTxt->gameObject()->SetActive(false);

    // The board: the panel, the cells' grid and the line area over it share one rectangle.
    GameObject* board = Node(root, "BoardArea", kTop, kBoardPortrait, {kBoardSide, kBoardSide});
    AddImage(Node(board, "Board", kCentre, {0, 0}, {kBoardSide, kBoardSide}), GameArt::kBoard);
    game->mCellsList = Node(board, "mCellsList", kCentre, {0, 0}, {kBoardSide, kBoardSide});
    game->mGrid = game->mCellsList->AddComponent<engine::GridLayoutGroup>();
    game->mGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    game->mLineArea = Node(board, "mLineArea", kCentre, {0, 0}, {kBoardSide, kBoardSide});

    root->AddComponent<GameLayout>(panel, strip, board);
    game->colorO = Palette::kO;
    game->colorX = Palette::kX;
    game->colorNeutral = Palette::kInk;
    return game;
}

}  // namespace noughts::app
