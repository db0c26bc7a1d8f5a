#include "engine/ui/Draw.h"

#include <algorithm>
#include <cmath>

namespace noughts::engine {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Paints pixels [x0, x1) of row y by the coverage `sdf` gives their centres.
template <typename Sdf>
void ShapeRow(Picture& p, Color c, int y, int x0, int x1, Sdf& sdf) {
    auto byte = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    const bool opaque = c.a >= 1;
    const uint32_t solid = 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    uint32_t* row = p.pixels() + y * p.pitchPixels();
    for (int x = x0; x < x1; ++x) {
        float d = sdf(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        float cov = 0.5f - d;
        if (cov >= 1 && opaque) {
            row[x] = solid;
        } else if (cov > 0) {
            Draw::BlendPixel(p, x, y, c, cov > 1 ? 1 : cov);
        }
    }
}

struct PixelBox {
    int x0, y0, x1, y1;
};

// The pixels a shape between `lo` and `hi` can touch, clipped to the picture.
PixelBox BoxOf(const Picture& p, Vec2 lo, Vec2 hi) {
    return {std::max(0, static_cast<int>(std::floor(lo.x)) - 1),
            std::max(0, static_cast<int>(std::floor(lo.y)) - 1),
            std::min(p.width(), static_cast<int>(std::ceil(hi.x)) + 1),
            std::min(p.height(), static_cast<int>(std::ceil(hi.y)) + 1)};
}

// Runs `sdf` over the pixels of the bounding box only.
template <typename Sdf>
void ShapeIn(Picture& p, Color c, Vec2 lo, Vec2 hi, Sdf sdf) {
    const PixelBox box = BoxOf(p, lo, hi);
    for (int y = box.y0; y < box.y1; ++y) {
        ShapeRow(p, c, y, box.x0, box.x1, sdf);
    }
}

}  // namespace

float Draw::RoundedBoxDistance(Vec2 q, Vec2 centre, Vec2 half, float radius) {
    float dx = std::fabs(q.x - centre.x) - (half.x - radius);
    float dy = std::fabs(q.y - centre.y) - (half.y - radius);
    float ox = std::max(dx, 0.0f);
    float oy = std::max(dy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - radius;
}

namespace {
inline uint32_t ToByte(float v) {
    return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

void Draw::BlendPixel(Picture& p, int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) {
        return;
    }
    uint32_t& px = p.pixels()[y * p.pitchPixels() + x];
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0) {
        return;
    }
    uint32_t da8 = px >> 24;
    // Opaque paint, or paint on a transparent pixel, needs no mixing.
    if (sa >= 1 || da8 == 0) {
        px = ToByte(sa) << 24 | ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
        return;
    }
    float da = static_cast<float>(da8) / 255.0f;
    float dr = static_cast<float>((px >> 16) & 0xff) / 255.0f;
    float dg = static_cast<float>((px >> 8) & 0xff) / 255.0f;
    float db = static_cast<float>(px & 0xff) / 255.0f;
    float oa = sa + da * (1 - sa);
    float ks = sa / oa;
    float kd = da * (1 - sa) / oa;
    px = ToByte(oa) << 24 | ToByte(c.r * ks + dr * kd) << 16 | ToByte(c.g * ks + dg * kd) << 8 |
         ToByte(c.b * ks + db * kd);
}

namespace {
// One colour over a whole row: opaque paint is a plain store.
void PaintRow(Picture& p, int y, Color c) {
    if (c.a >= 1) {
        uint32_t v = 0xff000000u | ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
        uint32_t* row = p.pixels() + y * p.pitchPixels();
        std::fill(row, row + p.width(), v);
        return;
    }
    for (int x = 0; x < p.width(); ++x) {
        Draw::BlendPixel(p, x, y, c, 1);
    }
}
}  // namespace

void Draw::Fill(Picture& p, Color c) {
    for (int y = 0; y < p.height(); ++y) {
        PaintRow(p, y, c);
    }
}

void Draw::FillCircle(Picture& p, Vec2 centre, float radius, Color c) {
    ShapeIn(p, c, centre - Vec2{radius, radius}, centre + Vec2{radius, radius},
            [&](Vec2 q) { return (q - centre).Length() - radius; });
}

void Draw::Ring(Picture& p, Vec2 centre, float radius, float thickness, Color c) {
    float mid = radius - thickness / 2;
    ShapeIn(p, c, centre - Vec2{radius, radius}, centre + Vec2{radius, radius},
            [&](Vec2 q) { return std::fabs((q - centre).Length() - mid) - thickness / 2; });
}

void Draw::ThickLine(Picture& p, Vec2 from, Vec2 to, float width, Color c) {
    Vec2 d = to - from;
    float len2 = d.x * d.x + d.y * d.y;
    float h = width / 2;
    Vec2 lo{std::min(from.x, to.x) - h, std::min(from.y, to.y) - h};
    Vec2 hi{std::max(from.x, to.x) + h, std::max(from.y, to.y) + h};
    ShapeIn(p, c, lo, hi, [&](Vec2 q) {
        Vec2 pq = q - from;
        float t = len2 > 0 ? std::clamp((pq.x * d.x + pq.y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
        return (pq - d * t).Length() - h;
    });
}

void Draw::RoundedRect(Picture& p, Vec2 topLeft, Vec2 size, float radius, Color c) {
    Vec2 half = size * 0.5f;
    Vec2 centre = topLeft + half;
    radius = std::min({radius, half.x, half.y});
    auto sdf = [&](Vec2 q) { return RoundedBoxDistance(q, centre, half, radius); };
    if (radius < 1) {
        ShapeIn(p, c, topLeft, topLeft + size, sdf);
        return;
    }
    // Pictures are drawn at start-up, so big panels matter. On each row, the pixels whose centre
    // lies at least half a pixel inside the outline are fully covered: between the corner rows
    // that is half a pixel inside the side edges, in a corner row half a pixel inside the arc.
    // Only the rest needs the distance function; a small margin leaves borderline pixels to it.
    constexpr float kMargin = 0.01f;
    const PixelBox box = BoxOf(p, topLeft, topLeft + size);
    const float bandHalf = half.y - radius;
    const float inner = radius - 0.5f;
    const uint32_t plain = ToByte(c.a) << 24 | ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = std::fabs(static_cast<float>(y) + 0.5f - centre.y) - bandHalf;
        if (dy > inner - kMargin) {
            ShapeRow(p, c, y, box.x0, box.x1, sdf);
            continue;
        }
        const float reach =
            dy <= 0 ? half.x - 0.5f : half.x - radius + std::sqrt(inner * inner - dy * dy);
        const float w = reach - kMargin;
        const int xa = std::clamp(static_cast<int>(std::ceil(centre.x - w - 0.5f)), box.x0, box.x1);
        const int xb =
            std::clamp(static_cast<int>(std::floor(centre.x + w - 0.5f)) + 1, xa, box.x1);
        ShapeRow(p, c, y, box.x0, xa, sdf);
        ShapeRow(p, c, y, xb, box.x1, sdf);
        uint32_t* row = p.pixels() + y * p.pitchPixels();
        for (int x = xa; x < xb; ++x) {
            // Full coverage: opaque paint, or any paint on a transparent pixel, is a plain store.
            if (c.a >= 1 || (row[x] >> 24) == 0) {
                row[x] = plain;
            } else {
                Draw::BlendPixel(p, x, y, c, 1);
            }
        }
    }
}

void Draw::RoundedFrame(Picture& p, Vec2 topLeft, Vec2 size, float radius, float thickness,
                        Color c) {
    Vec2 half = size * 0.5f;
    Vec2 centre = topLeft + half;
    radius = std::min({radius, half.x, half.y});
    ShapeIn(p, c, topLeft, topLeft + size, [&](Vec2 q) {
        float d = RoundedBoxDistance(q, centre, half, radius);
        return std::fabs(d + thickness / 2) - thickness / 2;
    });
}

void Draw::VerticalGradient(Picture& p, Color top, Color bottom) {
    int h = p.height();
    for (int y = 0; y < h; ++y) {
        float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
        Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        PaintRow(p, y, c);
    }
}

}  // namespace noughts::engine
