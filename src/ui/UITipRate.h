#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
}

namespace noughts {

// The rating prompt: one to five stars, passed to the rating policy once the prompt has closed,
// or Continue for no rating at all.
class UITipRate : public UIDialog {
public:
    std::vector<engine::GameObject*> mStars;  // in star order

    // The prompt opens over whatever shows, the result dialog included.
    void Init() override;
    // Hides every star; unlike the base hook it calls no show callback.
    void OnShow() override;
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
};

}  // namespace noughts
