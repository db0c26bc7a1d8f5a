#pragma once

#include "app/scene/GameScene.h"

namespace noughts::app::testing {

// A small scene in the game's shape, for the harness's own tests:
//   Canvas
//     UIMenu                    "Levels" opens UILevel; a counter of presses in "mCount"
//       Levels (button)  Covered (button under an image)  Disabled (not interactable)
//       mCount (text "0")  Cover (image)
//     UILevel (inactive)        "mTitle" reads "Levels"; back closes it
//     UIGame                    Cell0..Cell3: a button each; a press shows its "Opieces"
// Every component logs its OnApplicationPause calls ("paused True" / "paused False").
void BuildTestScene(const PlayOptions& options);

}  // namespace noughts::app::testing
