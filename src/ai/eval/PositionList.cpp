/*
 * Add finds the cell by a linear scan that compares coordinates, not symbols.
 */
#include "ai/eval/PositionList.h"

namespace noughts::ai {

void PositionList::Add(const Position& item) {
    for (Position& entry : items_) {
        if (entry.x == item.x && entry.y == item.y) {
            entry = entry + item;
            return;
        }
    }
    items_.push_back(item);
}

}  // namespace noughts::ai
