/*
 * Turns a review's judgements into a graph picture. Draw first copies the values out of the
 * review, then hands a painting function to a lazy picture. That function paints in layers, each
 * over the last: background, guide lines, tint, curve, dots. X gives the horizontal place for
 * curve and dots, and the tint loop works it backwards from pixel to position.
 */
#include "ui/ReviewGraph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Draw.h"

namespace noughts::inline ui {

float ReviewGraph::X(int32_t p, int32_t positions, float w) {
    // A single position sits in the middle, which also avoids dividing by zero below.
    if (positions <= 1) {
        return w / 2;
    }
    // With w = 220 and 5 positions, position 0 lies at 10, position 2 at 110 and position 4 at
    // 210.
    return kPad + (w - 2 * kPad) * static_cast<float>(p) / static_cast<float>(positions - 1);
}

std::shared_ptr<engine::Picture> ReviewGraph::Draw(const MatchReview& review, int32_t judged,
                                                   int32_t positions, int w, int h,
                                                   const Colours& colours) {
    std::vector<float> values;
    // With nothing judged the list stays empty, and only the background and guide lines are
    // painted.
    if (judged > 0) {
        values.push_back(review.startGraph);
        for (const ReviewedMove& m : review.moves) {
            values.push_back(m.graph);
        }
    }
    // Everything is captured by value, since the painting may run after the caller's review and
    // colours are gone.
    return engine::Picture::Lazy(w, h, [values, positions, colours](engine::Picture& p) {
        using engine::Draw;
        const float fw = static_cast<float>(p.width());
        const float fh = static_cast<float>(p.height());
        Draw::RoundedRect(p, {0, 0}, {fw, fh}, 14, colours.back);
        const float mid = fh / 2;
        const float reach = mid - kPad;
        // Pixel rows count downwards, so a higher value gives a smaller y: at height 120, 1 lies
        // at 10, 0 at 60 and -1 at 110.
        auto yOf = [&](float v) { return mid - std::clamp(v, -1.0f, 1.0f) * reach; };
        // The won ends, faint, and the even line.
        for (float edge : {kPad, fh - kPad}) {
            Draw::ThickLine(p, {kPad, edge}, {fw - kPad, edge}, 1.5f, colours.ink.WithAlpha(0.18f));
        }
        Draw::ThickLine(p, {kPad, mid}, {fw - kPad, mid}, 2, colours.ink.WithAlpha(0.45f));
        if (values.empty()) {
            return;
        }
        // The tint between the curve and the even line, column by column.
        const auto count = static_cast<int32_t>(values.size());
        const float lastX = X(count - 1, positions, fw);
        for (int x = static_cast<int>(kPad); x <= static_cast<int>(lastX); ++x) {
            float v = values.front();
            if (count > 1) {
                const float at = (static_cast<float>(x) - kPad) / (fw - 2 * kPad) *
                                 static_cast<float>(positions - 1);
                // Held to count - 2 so that values[i + 1] exists. At width 220 with 5 positions, x
                // = 85 gives at = 1.5, halfway between values 1 and 2.
                const int32_t i = std::clamp(static_cast<int32_t>(at), 0, count - 2);
                const float t = std::clamp(at - static_cast<float>(i), 0.0f, 1.0f);
                v = values[i] + (values[i + 1] - values[i]) * t;
            }
            const float y = yOf(v);
            const engine::Color tint = (v >= 0 ? colours.o : colours.x).WithAlpha(0.30f);
            for (int py = static_cast<int>(std::min(y, mid));
                 py < static_cast<int>(std::max(y, mid)); ++py) {
                Draw::BlendPixel(p, x, py, tint, 1);
            }
        }
        for (int32_t i = 0; i + 1 < count; ++i) {
            Draw::ThickLine(p, {X(i, positions, fw), yOf(values[i])},
                            {X(i + 1, positions, fw), yOf(values[i + 1])}, 3, colours.ink);
        }
        for (int32_t i = 0; i < count; ++i) {
            // Values within 0.05 of even take the neutral ink colour.
            const engine::Color dot = values[i] > 0.05f    ? colours.o
                                      : values[i] < -0.05f ? colours.x
                                                           : colours.ink;
            Draw::FillCircle(p, {X(i, positions, fw), yOf(values[i])}, count > 40 ? 2.5f : 4, dot);
        }
    });
}

}  // namespace noughts::ui
