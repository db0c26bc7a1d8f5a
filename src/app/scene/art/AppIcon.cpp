#include "app/scene/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "app/scene/art/GameArt.h"
#include "engine/ui/Draw.h"

namespace noughts::app {

using engine::Color;
using engine::Draw;
using engine::Picture;
using engine::Vec2;

namespace {

void Cross(Picture& p, Vec2 centre, float half, float width, Color c) {
    Draw::ThickLine(p, centre - Vec2{half, half}, centre + Vec2{half, half}, width, c);
    Draw::ThickLine(p, centre + Vec2{half, -half}, centre + Vec2{-half, half}, width, c);
}

// The tile every size shares: white, a soft shadow below it, a thin rim so that it stands out
// on a light panel too. `u` is one unit of a 64-unit design.
void Tile(Picture& p, float u) {
    const float s = static_cast<float>(p.width());
    const float inset = 4 * u;
    const float radius = 12 * u;
    Draw::RoundedRect(p, {inset, inset + 1.5f * u}, {s - 2 * inset, s - 2 * inset}, radius,
                      Palette::kInk.WithAlpha(0.16f));
    Draw::RoundedRect(p, {inset, inset}, {s - 2 * inset, s - 2 * inset}, radius, Palette::kPaper);
    Draw::RoundedFrame(p, {inset, inset}, {s - 2 * inset, s - 2 * inset}, radius,
                       std::max(1.0f, 0.75f * u), Palette::kInkSoft.WithAlpha(0.35f));
}

// 48 pixels and up: the board's grid with O's won along the diagonal (an amber run under them)
// and two X's beside it.
void Board(Picture& p, float u) {
    const float cell = 15 * u;
    const float first = 32 * u - cell;  // centre of the first row and column
    auto at = [&](int col, int row) {
        return Vec2{first + cell * static_cast<float>(col), first + cell * static_cast<float>(row)};
    };
    const Color grid = Palette::kBoard;
    for (int i = 1; i <= 2; ++i) {
        float line = first - cell / 2 + cell * static_cast<float>(i);
        Draw::ThickLine(p, {line, 12 * u}, {line, 52 * u}, 2.5f * u, grid);
        Draw::ThickLine(p, {12 * u, line}, {52 * u, line}, 2.5f * u, grid);
    }
    Draw::ThickLine(p, at(0, 0), at(2, 2), 7 * u, Palette::kAccent.WithAlpha(0.6f));
    for (int i = 0; i < 3; ++i) {
        Draw::FillCircle(p, at(i, i), 5.6f * u, Palette::kPaper);
        Draw::Ring(p, at(i, i), 5.8f * u, 2.7f * u, Palette::kO);
    }
    Cross(p, at(2, 0), 4.4f * u, 2.9f * u, Palette::kX);
    Cross(p, at(0, 2), 4.4f * u, 2.9f * u, Palette::kX);
}

// Under 48 pixels: one X and one O, strokes at least two pixels wide.
void Plain(Picture& p) {
    const float s = static_cast<float>(p.width());
    const float stroke = std::max(2.0f, std::round(0.125f * s));
    Cross(p, {0.34f * s, 0.34f * s}, 0.135f * s, stroke, Palette::kX);
    Draw::Ring(p, {0.65f * s, 0.65f * s}, 0.21f * s, stroke, Palette::kO);
}

}  // namespace

std::shared_ptr<Picture> AppIcon::Draw(int size) {
    auto p = Picture::Create(size, size);
    const float u = static_cast<float>(size) / 64;
    Tile(*p, u);
    if (size < kPlainBelow) {
        Plain(*p);
    } else {
        Board(*p, u);
    }
    return p;
}

}  // namespace noughts::app
