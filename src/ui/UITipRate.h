#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
class Text;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The rating prompt: one to five stars, passed to the rating policy once the prompt has closed,
// or Continue for no rating at all.
class UITipRate : public UIDialog {
public:
    std::vector<engine::GameObject*> mStars;  // in star order
    // The line that asks for a rating: "Click a star to rate it" where the player points with a
    // mouse, "Tap a star to rate it" elsewhere. Optional.
    engine::Text* mQuestionTxt = nullptr;

    // The prompt opens over whatever shows, the result dialog included.
    void Init() override;
    // The question for the player's pointer.
    void OnOpening() override;
    // Hides every star; unlike the base hook it calls no show callback.
    void OnShow() override;
    // The back key as the base does; and the stars up to the one under the pointer light.
    void Update() override;
    // The back action: the same as Continue.
    void OnClose() override;

    void StarOne() { StarMark(1); }
    void StarTow() { StarMark(2); }
    void StarThree() { StarMark(3); }
    void StarFour() { StarMark(4); }
    void StarFive() { StarMark(5); }
    // Lights the first `num` stars for the closing animation, then rates with `num`.
    void StarMark(int32_t num);
    void Continue();

private:
    void ShowStars(int32_t num);
    int32_t hovered_ = 0;  // the star under the pointer, 1 to 5; 0 for none
};

}  // namespace noughts::ui
