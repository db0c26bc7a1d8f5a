#include "ai/eval/PositionList.h"

namespace noughts::ai {

void PositionList::Add(const Position& item) {
    for (Position& entry : items_) {
        if (entry._X == item._X && entry._Y == item._Y) {
            entry = entry + item;
            return;
        }
    }
    items_.push_back(item);
}

}  // namespace noughts::ai
