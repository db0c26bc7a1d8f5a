#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace noughts::engine {

// Places the active children in cells of `cellSize`, row by row from the top-left corner of
// this view (after the padding), `spacing` apart. Each child gets anchors at the top-left corner
// (0, 1) and the cell's size; its anchoredPosition is then its pivot's offset from that corner
// (x right, y down negative). The number of columns is `constraintCount` when
// constraint is FixedColumnCount, otherwise as many as fit the width (at least one).
//
// The layout is applied every frame before drawing and by Layout() on demand, so code that reads
// a child's position right after building the grid calls Layout() first.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount };
    enum class Alignment { UpperLeft, UpperCenter, MiddleCenter };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    Alignment childAlignment = Alignment::UpperLeft;

    void Layout();
    int columns() const;
};

}  // namespace noughts::engine
