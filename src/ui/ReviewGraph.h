#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/Color.h"
#include "engine/ui/Picture.h"
#include "match/MatchReview.h"

namespace noughts::inline ui {

// The review's judgement over the moves as a picture: a band with the even line across its
// middle, O's advantage above it and X's below, up to the edges for a won position; the area
// between the curve and the even line is tinted by the side that stands better. Positions not
// yet judged are left blank.
struct ReviewGraph {
    struct Colours {
        engine::Color o;
        engine::Color x;
        engine::Color ink;
        engine::Color back;
    };
    static constexpr float kPad = 10;

    // `positions`: the positions of the match (its moves and one), of which the first `judged`
    // are judged in `review`.
    static std::shared_ptr<engine::Picture> Draw(const MatchReview& review, int32_t judged,
                                                 int32_t positions, int w, int h,
                                                 const Colours& colours);
    // Where position `p` of `positions` lies across a graph `w` wide, in its pixels.
    static float X(int32_t p, int32_t positions, float w);
};

}  // namespace noughts::ui
