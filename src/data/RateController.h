#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Singleton.h"

namespace noughts::inline data {

// When the rating prompt is offered, and what a star rating leads to.
class RateController : public engine::Singleton<RateController> {
public:
    static constexpr int32_t RATE_NOTICE_OFF = 0;
    static constexpr int32_t RATE_NOTICE_1 = 1;  // play count of the first offer
    static constexpr int32_t RATE_NOTICE_2 = 3;  // then every multiple of this play count

    // Not once the user has rated; else at the first play and every third.
    bool IsShowRate();
    bool IsRatePass(int32_t star) const { return star > 3; }
    // 4 or 5 stars open the store page (the caller says how); any rating ends the prompts.
    void Rate(int32_t star, const std::function<void()>& openStorePage);
};

}  // namespace noughts::data
