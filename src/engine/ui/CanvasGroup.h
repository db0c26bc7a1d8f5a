#pragma once

#include "engine/core/Component.h"

namespace noughts::engine {

// Opacity and press handling for a whole subtree: alpha multiplies every graphic below;
// blocksRaycasts false lets presses through; interactable false turns off every button below.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace noughts::engine
