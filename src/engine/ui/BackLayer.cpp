#include "engine/ui/BackLayer.h"

#include "engine/core/Input.h"

namespace noughts::engine {

void BackLayer::Update() {
    if (!Input::GetBackKeyDown()) {
        return;
    }
    Input::UseBackKey();  // one press closes one layer, and never the screen under this one
    if (auto back = onBack) {
        back();
    }
}

}  // namespace noughts::engine
