#include "engine/core/Input.h"

namespace noughts::engine {
namespace {
bool gBack = false;
std::vector<Vec2> gPresses;
}  // namespace

bool Input::GetBackKeyDown() {
    return gBack;
}
const std::vector<Vec2>& Input::Presses() {
    return gPresses;
}

void Input::BeginFrame() {
    gBack = false;
    gPresses.clear();
}

void Input::UseBackKey() {
    gBack = false;
}

void Input::PressBack() {
    gBack = true;
}
void Input::AddPress(Vec2 canvasPoint) {
    gPresses.push_back(canvasPoint);
}
void Input::Reset() {
    BeginFrame();
}

}  // namespace noughts::engine
