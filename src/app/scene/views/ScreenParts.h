#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace noughts::engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class Toggle;
class Tween;
}  // namespace noughts::engine

// Building blocks of the screens around the match, in the match screen's palette. Positions are
// offsets of a view's centre from its parent's centre, in canvas units (y up).
namespace noughts::app::parts {

using engine::GameObject;
using engine::Vec2;

enum class ButtonStyle { Primary, Secondary, Accent };

// Seconds of every open and close animation.
inline constexpr double kAnimationSeconds = 0.25;

GameObject* View(std::string name, GameObject* parent, Vec2 pos, Vec2 size);

// A screen's root over the whole canvas, kept inside the area the ads and the device's edges
// leave (engine::SafeAreaFit).
GameObject* ScreenRoot(std::string name, GameObject* canvas);
// `view`, a child of the screen root `root`, keeps covering the whole canvas however the root is
// fitted into the safe area (a background, a shade).
void CoverWholeCanvas(GameObject* root, GameObject* view);
// The full-screen background picture of the menu and the level select.
void Background(GameObject* root);
// A dimmed backdrop over the whole canvas that takes every press, and a white card on it.
GameObject* Popup(GameObject* root, Vec2 size, Vec2 pos = {0, 0});

engine::Image* Picture(std::string name, GameObject* parent, const std::string& picture, Vec2 pos,
                       Vec2 size);
engine::Text* Label(std::string name, GameObject* parent, std::string text, Vec2 pos, Vec2 size,
                    int fontSize, engine::Color color, bool bold = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

engine::Button* MakeButton(std::string name, GameObject* parent, std::string label, Vec2 pos,
                           Vec2 size, ButtonStyle style);
// A round close mark in a card's corner.
engine::Button* CloseButton(std::string name, GameObject* card);
engine::Dropdown* MakeDropdown(std::string name, GameObject* parent, Vec2 pos, Vec2 size,
                               const std::vector<std::string>& options);
engine::Toggle* MakeSwitch(std::string name, GameObject* parent, Vec2 pos);

// Open and close animations, played forward to open and in reverse to close; each starts
// closed, so that the first opening animates too.
engine::Tween* PopAnimation(GameObject* card);
engine::Tween* FadeAnimation(GameObject* root);

}  // namespace noughts::app::parts
