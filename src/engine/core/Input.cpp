/*
 * Keeps the current frame's input in file-level variables that the static methods share.
 * BeginFrame empties the lists, the driver's calls then fill them, and handlers read them and mark
 * what they act on. A used key press stays in its list with a flag beside it, while a used back
 * press is simply cleared.
 */
#include "engine/core/Input.h"

namespace noughts::engine {
namespace {
bool gBack = false;
std::vector<Vec2> gPresses;
std::vector<KeyPress> gKeys;
std::vector<bool> gKeyUsed;  // beside gKeys
std::optional<Vec2> gPointer;
bool gPointerMoved = false;
}  // namespace

bool Input::GetBackKeyDown() {
    return gBack;
}
const std::vector<Vec2>& Input::Presses() {
    return gPresses;
}

bool Input::GetKeyDown(const KeyPress& press) {
    for (size_t i = 0; i < gKeys.size(); ++i) {
        if (gKeys[i] == press && !gKeyUsed[i]) {
            return true;
        }
    }
    return false;
}

void Input::UseKey(const KeyPress& press) {
    for (size_t i = 0; i < gKeys.size(); ++i) {
        // Equal presses are separate entries: with Return queued twice, the first UseKey leaves
        // GetKeyDown true and the second makes it false.
        if (gKeys[i] == press && !gKeyUsed[i]) {
            gKeyUsed[i] = true;
            return;
        }
    }
}

const std::vector<KeyPress>& Input::KeyPresses() {
    return gKeys;
}

std::optional<Vec2> Input::PointerPosition() {
    return gPointer;
}
bool Input::PointerMoved() {
    return gPointerMoved;
}

void Input::BeginFrame() {
    gBack = false;
    gPresses.clear();
    gKeys.clear();
    gKeyUsed.clear();
    gPointerMoved = false;
}

void Input::UseBackKey() {
    gBack = false;
}

void Input::PressBack() {
    gBack = true;
}
void Input::AddPress(Vec2 canvasPoint) {
    gPresses.push_back(canvasPoint);
    MovePointer(canvasPoint);
}
void Input::AddKey(const KeyPress& press) {
    gKeys.push_back(press);
    gKeyUsed.push_back(false);
}
void Input::MovePointer(std::optional<Vec2> canvasPoint) {
    if (canvasPoint != gPointer) {
        gPointer = canvasPoint;
        gPointerMoved = true;
    }
}
void Input::Reset() {
    // BeginFrame leaves the pointer position alone, since the pointer outlasts a frame, so it is
    // cleared separately.
    BeginFrame();
    gPointer.reset();
}

}  // namespace noughts::engine
