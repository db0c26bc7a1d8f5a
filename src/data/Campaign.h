#pragma once

#include <memory>

namespace noughts::inline match {
class DataLevel;
}  // namespace noughts::match

namespace noughts::inline data {

// The campaign's bookkeeping of a result.
class Campaign {
public:
    // An O win on `level`: on a campaign level against the computer it counts on the
    // catalogue's record and, at the record's threshold, unlocks the level after it. Every count
    // is stored at once. Other levels (ad-hoc settings, two players) and null change nothing.
    static void RecordWin(const std::shared_ptr<DataLevel>& level);
};

}  // namespace noughts::data
