#include "ui/GameContrl.h"

namespace noughts {

void GameContrl::Awake() { gGameCtrl = this; }

void GameContrl::OnDestroy() {
    if (gGameCtrl == this) {
        gGameCtrl = nullptr;
    }
}

}  // namespace noughts
