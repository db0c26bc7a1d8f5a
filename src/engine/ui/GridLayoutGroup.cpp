/*
 * Places the shown children in rows of equal cells, writing anchors, size and position into each
 * child's rectangle. Hidden children take no cell. Nothing is remembered between runs, so Layout
 * has to run again after a change.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace noughts::engine {

int GridLayoutGroup::columns() const {
    if (constraint == Constraint::FixedColumnCount) {
        return std::max(1, constraintCount);
    }
    float inner = rectTransform().size().x - paddingLeft - paddingRight;
    float step = cellSize.x + spacing.x;
    // The last column needs no spacing after it, hence the added spacing: 320 inside, cells of 100
    // and gaps of 10 give 330 / 110 = 3. The small addend keeps rounding from losing a column that
    // just fits.
    int n = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
    return std::max(1, n);
}

void GridLayoutGroup::Layout() {
    const auto& kids = gameObject()->children();
    int count = 0;
    for (GameObject* c : kids) {
        count += c->shownSelf() ? 1 : 0;
    }
    if (count == 0) {
        return;
    }
    int cols = std::min(columns(), count);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + cols - 1) / cols;
    Vec2 size = rectTransform().size();
    float usedW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    float offX = paddingLeft;
    float offY = paddingTop;
    float freeW = size.x - paddingLeft - paddingRight - usedW;
    float freeH = size.y - paddingTop - paddingBottom - usedH;
    if (childAlignment != Alignment::UpperLeft) {
        offX += freeW / 2;
    }
    if (childAlignment == Alignment::MiddleCenter) {
        offY += freeH / 2;
    }
    int i = 0;
    for (GameObject* c : kids) {
        if (!c->shownSelf()) {
            continue;
        }
        int col = i % cols;
        int row = i / cols;
        ++i;
        auto& r = c->rectTransform();
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        float x = offX + static_cast<float>(col) * (cellSize.x + spacing.x);
        float y = offY + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Offsets run down from the top left anchor while canvas y points up, hence the minus; the
        // pivot terms turn the cell's corner into its pivot position.
        r.anchoredPosition = {x + cellSize.x * r.pivot.x, -(y + cellSize.y * (1 - r.pivot.y))};
    }
}

}  // namespace noughts::engine
