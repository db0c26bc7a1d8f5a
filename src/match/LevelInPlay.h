#pragma once

#include <functional>
#include <memory>

namespace noughts::inline match {

class DataLevel;

// The level the match screen plays, as the controller holds it. The controller registers how to
// read it when it is created; every read goes through that, so a replaced level is seen at once.
class LevelInPlay {
public:
    using Source = std::function<std::shared_ptr<DataLevel>()>;

    static void Register(Source source);
    // The level in play, or null when none is (or nothing registered).
    static std::shared_ptr<DataLevel> Get();
};

}  // namespace noughts::match
