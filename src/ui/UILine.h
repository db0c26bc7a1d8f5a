#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ui {

// Draws the winning line: a line piece from the first to the last cell of the run and a marker
// over each end. The line templates pivot at the middle of their left edge, so a piece placed at
// the first cell's centre and turned there reaches the last cell's centre.
class UILine {
public:
    // The three created views: the line piece, the start marker, the end marker. `rad` is an
    // angle in degrees; the piece is `lineLength` long and its template's height times
    // `lineWidthPresent` thick.
    static std::vector<engine::GameObject*> DrawLine(
        engine::GameObject* parent, const std::string& pointPreName, engine::Vec2 pointSize,
        const std::string& linePreName, float lineLength, float lineWidthPresent, float rad,
        engine::Vec2 anchoredPositionBegin, engine::Vec2 anchoredPositionEnd);
};

}  // namespace noughts::ui
