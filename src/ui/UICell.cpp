/*
 * Builds a board cell from its template and keeps its picture in step with `pieces`. Awake fills
 * in the parts and routes the button to OnCellClick, which only reports to the callback; the board
 * decides whether a move is legal and answers with PlacePiece. Both ways of showing a piece go
 * through SetPiece, while the overlays switch independently of it.
 */
#include "ui/UICell.h"

#include <cassert>
#include <string>
#include <utility>

#include "data/DataSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace noughts::inline ui {

UICell* UICell::Create(engine::GameObject* parent, int32_t index, std::function<void(UICell*)> cb) {
    engine::GameObject* view = engine::Resources::Instantiate(kTemplate, parent);
    assert(view != nullptr && "the cell template is registered before a board is built");
    UICell* cell = view->GetComponent<UICell>();
    assert(cell != nullptr && "the cell template carries a UICell");
    view->SetName("Cell" + std::to_string(index));
    view->rectTransform().SetLocalPosition({0, 0});
    view->rectTransform().localScale = {1, 1};
    cell->SetPiece(0);
    cell->callback = std::move(cb);
    cell->cellIndex = index;
    return cell;
}

void UICell::Awake() {
    engine::GameObject* go = gameObject();
    // Parts that are already assigned are kept; only the null ones are searched for by type or
    // name.
    if (mClickBtn == nullptr) {
        mClickBtn = go->GetComponentInChildren<engine::Button>(true);
    }
    if (Opieces == nullptr) {
        Opieces = go->FindDescendant("Opieces");
    }
    if (Xpieces == nullptr) {
        Xpieces = go->FindDescendant("Xpieces");
    }
    // Each pair holds the address of a member, so the search result is written into the cell
    // itself. A part the template lacks stays null, which Show accepts.
    for (auto [part, name] : {std::pair{&mLastMove, "LastMove"}, std::pair{&mHover, "Hover"},
                              std::pair{&mDim, "Dim"}, std::pair{&mHint, "Hint"}}) {
        if (*part == nullptr) {
            *part = go->FindDescendant(name);
        }
    }
    if (uiScoreTxt == nullptr) {
        if (engine::GameObject* text = go->FindDescendant("uiScoreTxt")) {
            uiScoreTxt = text->GetComponent<engine::Text>();
        }
    }
    if (mClickBtn != nullptr) {
        mClickBtn->navigable = false;  // keys play cells through the board's cursor
        mClickBtn->onClick.AddListener([this] { OnCellClick(); });
    }
}

// An occupied cell swallows the click. For an empty one `pieces` stays 0 here, and changes only
// when the callback's owner places a piece.
void UICell::OnCellClick() {
    if (pieces != 0) {
        return;
    }
    if (callback) {
        callback(this);
    }
}

void UICell::SetPiece(int32_t p) {
    pieces = p;
    bool sound = DataSetting::Instance()->GetGameSound();
    // Both images are reset before one is shown, so going from O to X or back to empty leaves no
    // old piece visible.
    for (engine::GameObject* image : {Opieces, Xpieces}) {
        if (image == nullptr) {
            continue;
        }
        image->SetActive(false);
        // A piece shown at once is at its full size, whatever a placement left behind.
        if (auto* grow = image->GetComponent<engine::Tween>(); grow != nullptr) {
            grow->SetEnabled(false);
            grow->Sample(1);
        }
        // The sound setting is applied while the image is inactive, so the sources already follow
        // it when the piece appears.
        for (engine::AudioSource* source : image->GetComponents<engine::AudioSource>()) {
            source->SetEnabled(sound);
        }
    }
    if (p == 2 && Xpieces != nullptr) {
        Xpieces->SetActive(true);
    } else if (p == 1 && Opieces != nullptr) {
        Opieces->SetActive(true);
    }
}

// SetPiece leaves the tween disabled at its end, the full size, so it has to run first; the tween
// is then rewound and played. Any value but 1 or 2 shows nothing and stops there.
void UICell::PlacePiece(int32_t p) {
    SetPiece(p);
    engine::GameObject* shown = p == 1 ? Opieces : p == 2 ? Xpieces : nullptr;
    if (shown == nullptr) {
        return;
    }
    if (auto* grow = shown->GetComponent<engine::Tween>(); grow != nullptr) {
        grow->ResetToBeginning();
        grow->PlayForward();
    }
}

namespace {
// Repeating the current state does nothing, so callers may set an overlay as often as they like.
void Show(engine::GameObject* part, bool on) {
    if (part != nullptr && part->activeSelf() != on) {
        part->SetActive(on);
    }
}
}  // namespace

void UICell::SetLastMove(bool on) {
    Show(mLastMove, on);
}

void UICell::SetHover(bool on) {
    Show(mHover, on);
}

void UICell::SetDimmed(bool on) {
    Show(mDim, on);
}

void UICell::SetHint(bool on) {
    Show(mHint, on);
}

void UICell::SetDebugScoreText(const std::string& text) {
    if (uiScoreTxt != nullptr) {
        uiScoreTxt->text = text;
    }
}

// Destroys the whole view, not just this component, so the holder must drop its pointer to the
// cell, as the board does by clearing its list.
void UICell::DestroyItself() {
    engine::Scene::Destroy(gameObject());
}

}  // namespace noughts::ui
