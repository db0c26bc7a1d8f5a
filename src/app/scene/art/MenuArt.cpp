/*
 * Paints the pictures of the menu and dialog screens from lines, discs, rings and polygons, and
 * synthesises the win and lose jingles. RegisterMenuArt ties the named pictures to functions that
 * draw them, while Rounded and Switch hand a picture straight to their caller. Shapes the drawing
 * helpers lack are given to Draw::Shape as signed distance functions, mostly built on
 * PolygonDistance. The makers read Palette as they run, so the theme has to be chosen before the
 * pictures are made. Later strokes cover earlier ones, so the order of the draw calls is part of
 * each design.
 */
#include "app/scene/art/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "app/scene/art/GameArt.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Sound.h"

namespace noughts::app {

using engine::Color;
using engine::Draw;
using engine::Picture;
using engine::Resources;
using engine::Sound;
using engine::Vec2;

namespace {

// Signed distance to a closed polygon (negative inside), for shapes the drawing helpers lack.
float PolygonDistance(Vec2 q, const std::vector<Vec2>& poly) {
    // The nearest edge gives the size of the result and the crossing count below gives its sign.
    // An empty polygon skips the loop and returns 1e9, which reads as far outside.
    float best = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is covered without
    // repeating the first point in the list.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[j];
        Vec2 b = poly[i];
        Vec2 e = b - a;
        Vec2 w = q - a;
        float len2 = e.x * e.x + e.y * e.y;
        // t is the place along the edge nearest to q, clamped so that points beyond an end measure
        // to that vertex. Two equal neighbouring vertices have no length; t = 0 then avoids
        // dividing by zero.
        float t = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (w - e * t).Length());
        // Even-odd test: each edge that a ray from q towards larger x crosses flips the flag.
        // Using > on both ends counts a vertex shared by two edges consistently, and it rejects
        // horizontal edges before the division by b.y - a.y could be zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart. The start
    // at -90 degrees is straight up because y grows downward: with centre {64, 68} and outer 58
    // the first tip is {64, 10}.
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

std::shared_ptr<Picture> Star(bool lit) {
    auto p = Picture::Create(128, 128);
    std::vector<Vec2> outer = StarPoints({64, 68}, 58, 25);
    if (lit) {
        // Moving the query point up by 4 moves the drawn star down by 4, so the same outline
        // serves as its own shadow.
        Draw::Shape(*p, Palette::kShadow.WithAlpha(0.10f), [&](Vec2 q) {
            return PolygonDistance(q - Vec2{0, 4}, outer);
        });
        Draw::Shape(*p, Palette::kAccent, [&](Vec2 q) { return PolygonDistance(q, outer); });
        std::vector<Vec2> shine = StarPoints({64, 68}, 34, 14);
        Draw::Shape(*p, Color::White().WithAlpha(0.25f),
                    [&](Vec2 q) { return PolygonDistance(q, shine); });
    } else {
        Draw::Shape(*p, Palette::kAccent.WithAlpha(0.7f),
                    [&](Vec2 q) { return PolygonDistance(q, outer); });
        // The hole is a smaller star painted in the paper colour, not a transparent cut-out, so an
        // unlit star looks hollow only on a paper-coloured surface.
        std::vector<Vec2> hole = StarPoints({64, 68}, 45, 19);
        Draw::Shape(*p, Palette::kPaper, [&](Vec2 q) { return PolygonDistance(q, hole); });
    }
    return p;
}

std::shared_ptr<Picture> Lock() {
    auto p = Picture::Create(96, 112);
    Draw::Ring(*p, {48, 44}, 28, 10, Palette::kPaper);
    // The body goes over the lower part of the ring, leaving the upper arc as the shackle.
    Draw::RoundedRect(*p, {14, 46}, {68, 58}, 12, Palette::kPaper);
    Draw::FillCircle(*p, {48, 70}, 8, Palette::kInk);
    Draw::RoundedRect(*p, {45, 72}, {6, 16}, 3, Palette::kInk);
    return p;
}

std::shared_ptr<Picture> Trophy() {
    auto p = Picture::Create(160, 160);
    const Color gold = Palette::kAccent;
    Draw::Ring(*p, {40, 58}, 24, 9, gold);
    Draw::Ring(*p, {120, 58}, 24, 9, gold);
    // The cup covers the inner halves of the two rings drawn before it, so that only their outer
    // arcs remain as handles.
    Draw::Shape(*p, gold, [](Vec2 q) {
        return PolygonDistance(q, {{34, 26}, {126, 26}, {114, 84}, {90, 104}, {70, 104}, {46, 84}});
    });
    Draw::RoundedRect(*p, {70, 100}, {20, 26}, 4, gold);
    Draw::RoundedRect(*p, {44, 122}, {72, 20}, 6, gold);
    Draw::Shape(*p, Color::White().WithAlpha(0.3f), [](Vec2 q) {
        return PolygonDistance(q, {{50, 34}, {64, 34}, {60, 80}, {52, 74}});
    });
    return p;
}

// The menu's emblem: a small board with an O and an X on a white card.
std::shared_ptr<Picture> Logo() {
    auto p = Picture::Create(320, 320);
    Draw::RoundedRect(*p, {8, 18}, {304, 300}, 48, Palette::kShadow.WithAlpha(0.10f));
    Draw::RoundedRect(*p, {8, 8}, {304, 300}, 48, Palette::kPaper);
    const Color grid = Palette::kBoard;
    // The lines run midway between the marks. Columns are centred on 92, 160 and 228, which puts
    // the vertical lines at 126 and 194; rows are centred on 90, 158 and 226, two pixels higher,
    // hence the at - 2 for the horizontal ones.
    for (float at : {126.0f, 194.0f}) {
        Draw::ThickLine(*p, {at, 60}, {at, 256}, 10, grid);
        Draw::ThickLine(*p, {60, at - 2}, {256, at - 2}, 10, grid);
    }
    Draw::Ring(*p, {92, 90}, 26, 12, Palette::kO);
    Draw::Ring(*p, {160, 158}, 26, 12, Palette::kO);
    Draw::ThickLine(*p, {206, 204}, {250, 248}, 13, Palette::kX);
    Draw::ThickLine(*p, {250, 204}, {206, 248}, 13, Palette::kX);
    Draw::ThickLine(*p, {138, 70}, {182, 114}, 13, Palette::kX);
    Draw::ThickLine(*p, {182, 70}, {138, 114}, 13, Palette::kX);
    Draw::Ring(*p, {228, 90}, 26, 12, Palette::kO);
    return p;
}

// The mark beside every run-length option: a short winning run.
std::shared_ptr<Picture> ItemBG() {
    auto p = Picture::Create(64, 64);
    Draw::RoundedRect(*p, {2, 2}, {60, 60}, 14, Palette::kO.WithAlpha(0.12f));
    Draw::ThickLine(*p, {16, 48}, {48, 16}, 6, Palette::kO.WithAlpha(0.5f));
    for (float at : {16.0f, 32.0f, 48.0f}) {
        // 64 - at mirrors the height, so the dots fall at {16, 48}, {32, 32} and {48, 16}, on the
        // rising line drawn above.
        Draw::FillCircle(*p, {at, 64 - at}, 7, Palette::kO);
    }
    return p;
}

// `count` dots on a line across the tile, the more the smaller, so that 3, 4 and 5 in a row
// read apart at a glance.
std::shared_ptr<Picture> LinkIcon(int count) {
    auto p = Picture::Create(64, 64);
    Draw::RoundedRect(*p, {2, 2}, {60, 60}, 14, Palette::kO.WithAlpha(0.12f));
    Draw::ThickLine(*p, {10, 32}, {54, 32}, 4, Palette::kO.WithAlpha(0.45f));
    // The dots divide the 44-pixel line evenly, with one on each end: 3 dots are 22 apart (x = 10,
    // 32, 54) and 5 dots are 11 apart, where a radius of 5 still leaves a one-pixel gap. count
    // must be at least 2, or the divisor is zero.
    const float step = 44.0f / static_cast<float>(count - 1);
    const float radius = count == 3 ? 7.5f : count == 4 ? 6.0f : 5.0f;
    for (int i = 0; i < count; ++i) {
        Draw::FillCircle(*p, {10 + step * static_cast<float>(i), 32}, radius, Palette::kO);
    }
    return p;
}

std::shared_ptr<Picture> Chevron() {
    auto p = Picture::Create(48, 48);
    Draw::ThickLine(*p, {12, 18}, {24, 30}, 6, Palette::kInkSoft);
    Draw::ThickLine(*p, {24, 30}, {36, 18}, 6, Palette::kInkSoft);
    return p;
}

std::shared_ptr<Picture> CloseCross() {
    auto p = Picture::Create(64, 64);
    Draw::FillCircle(*p, {32, 32}, 30, Palette::kBoard.WithAlpha(0.7f));
    Draw::ThickLine(*p, {22, 22}, {42, 42}, 6, Palette::kInk);
    Draw::ThickLine(*p, {42, 22}, {22, 42}, 6, Palette::kInk);
    return p;
}

// A pair of quavers on a round tile.
// The switched-off look of an icon: a grey tile, grey ink and a slash across it, cut out of
// the tile's colour so that it reads against the ink.
void Slash(Picture& p) {
    // This wide band must match the switched-off colour in IconTile and be drawn after the ink. It
    // leaves 3 pixels of tile colour on either side of the 5-pixel slash.
    Draw::ThickLine(p, {20, 18}, {62, 64}, 11, Palette::kBoard);
    Draw::ThickLine(p, {20, 18}, {62, 64}, 5, Palette::kInkSoft);
}

Color IconInk(bool on) {
    return on ? Palette::kO : Palette::kInkSoft;
}

void IconTile(Picture& p, bool on) {
    Draw::FillCircle(p, {40, 40}, 38, on ? Palette::kO.WithAlpha(0.14f) : Palette::kBoard);
}

// A pair of quavers on a round tile.
std::shared_ptr<Picture> IconMusic(bool on) {
    auto p = Picture::Create(80, 80);
    IconTile(*p, on);
    const Color ink = IconInk(on);
    Draw::FillCircle(*p, {28, 54}, 8, ink);
    Draw::FillCircle(*p, {52, 48}, 8, ink);
    // Each stem stands 7 pixels right of its note head's centre, so it meets the edge of the head
    // of radius 8; the thicker beam joins the two tops.
    Draw::ThickLine(*p, {35, 54}, {35, 22}, 4, ink);
    Draw::ThickLine(*p, {59, 48}, {59, 16}, 4, ink);
    Draw::ThickLine(*p, {35, 22}, {59, 16}, 7, ink);
    if (!on) {
        Slash(*p);
    }
    return p;
}

// A loudspeaker with two sound waves on a round tile.
std::shared_ptr<Picture> IconSound(bool on) {
    auto p = Picture::Create(80, 80);
    IconTile(*p, on);
    const Color ink = IconInk(on);
    Draw::Shape(*p, ink, [](Vec2 q) {
        return PolygonDistance(q, {{16, 32}, {26, 32}, {40, 20}, {40, 60}, {26, 48}, {16, 48}});
    });
    for (float r : {10.0f, 19.0f}) {
        Draw::Shape(*p, ink, [r](Vec2 q) {
            Vec2 d = q - Vec2{42, 40};
            // Negative within 2 pixels of the circle of radius r, which makes a band 4 pixels
            // thick.
            float ring = std::fabs(d.Length() - r) - 2;
            // Only the right-hand arc: cut away what lies left of the speaker or too far off the
            // horizontal.
            float side = std::max(-d.x + 2, std::fabs(d.y) - d.x * 1.1f);
            // The larger of two distances is negative only where both are, so this keeps the
            // overlap. For r = 10, the point {52, 40} gives ring -2 and side -8, hence -2 and
            // painted; {32, 40} gives ring -2 but side 12, and is cut away.
            return std::max(ring, side);
        });
    }
    if (!on) {
        Slash(*p);
    }
    return p;
}

Sound::Note Tone(Sound::Wave wave, float hz, float seconds, float volume) {
    Sound::Note n;
    n.wave = wave;
    n.startHz = n.endHz = hz;
    n.seconds = seconds;
    n.volume = volume;
    n.attack = 0.01f;
    // The fade-out takes at most half the note, so a short one keeps some steady sound: 0.1 s gets
    // a release of 0.05 s, while 0.4 s gets the full 0.1 s.
    n.release = std::min(0.1f, seconds / 2);
    return n;
}

}  // namespace

std::shared_ptr<Picture> MenuArt::Rounded(int w, int h, float radius, Color fill, Color frame,
                                          float frameWidth, bool shadow) {
    using Key = std::tuple<int, int, float, float, float, float, float, float, float, float, float,
                           float, bool>;
    // Keeps each distinct panel for the life of the program. Calls with equal arguments get the
    // same Picture object, so a change made to it through one caller would show at the others.
    static std::map<Key, std::shared_ptr<Picture>> drawn;
    // Every argument that alters the drawing has to be in the key; a new parameter left out would
    // return a panel drawn for other settings.
    Key key{w,       h,       radius,  fill.r,  fill.g,     fill.b, fill.a,
            frame.r, frame.g, frame.b, frame.a, frameWidth, shadow};
    if (auto it = drawn.find(key); it != drawn.end()) {
        return it->second;
    }
    // Panels and buttons of every screen are made while the scene is built; each is painted
    // only when its screen first shows.
    auto p = Picture::Lazy(w, h, [=](Picture& pic) {
        const float fw = static_cast<float>(w);
        const float fh = static_cast<float>(h);
        // The shadow needs room inside the same w by h picture, so the body gives up 8 pixels of
        // height. At h = 100 the body spans 0 to 92 and the shadow 8 to 100, showing below it;
        // without a shadow the body fills the full height.
        const float drop = shadow ? 8.0f : 0.0f;
        if (shadow) {
            Draw::RoundedRect(pic, {3, drop}, {fw - 6, fh - drop}, radius,
                              Palette::kShadow.WithAlpha(0.12f));
        }
        Draw::RoundedRect(pic, {0, 0}, {fw, fh - drop}, radius, fill);
        if (frameWidth > 0) {
            Draw::RoundedFrame(pic, {0, 0}, {fw, fh - drop}, radius, frameWidth, frame);
        }
    });
    drawn.emplace(key, p);
    return p;
}

// Draws a new picture on each call, in the colours Palette holds then. The knob centres 30 and 82
// lie equally far from the two ends of the 112-pixel track, so a knob of radius 24 keeps a 6-pixel
// margin on either side.
std::shared_ptr<Picture> MenuArt::Switch(bool on) {
    auto p = Picture::Create(112, 60);
    Draw::RoundedRect(*p, {0, 0}, {112, 60}, 30, on ? Palette::kO : Palette::kBoard);
    Draw::FillCircle(*p, {on ? 82.0f : 30.0f, 31}, 24, Palette::kShadow.WithAlpha(0.12f));
    Draw::FillCircle(*p, {on ? 82.0f : 30.0f, 29}, 24, Palette::kPaper);
    return p;
}

void RegisterMenuArt() {
    Resources::RegisterPicture(MenuArt::kLogo, Logo);
    // Makers that take an argument are wrapped in a lambda that fixes it, which lets one function
    // serve several names.
    Resources::RegisterPicture(MenuArt::kStar, [] { return Star(false); });
    Resources::RegisterPicture(MenuArt::kStarLit, [] { return Star(true); });
    Resources::RegisterPicture(MenuArt::kLock, Lock);
    Resources::RegisterPicture(MenuArt::kTrophy, Trophy);
    Resources::RegisterPicture(MenuArt::kItemBG, ItemBG);
    Resources::RegisterPicture(MenuArt::kLink3, [] { return LinkIcon(3); });
    Resources::RegisterPicture(MenuArt::kLink4, [] { return LinkIcon(4); });
    Resources::RegisterPicture(MenuArt::kLink5, [] { return LinkIcon(5); });
    Resources::RegisterPicture(MenuArt::kChevron, Chevron);
    Resources::RegisterPicture(MenuArt::kClose, CloseCross);
    Resources::RegisterPicture(MenuArt::kIconMusic, [] { return IconMusic(true); });
    Resources::RegisterPicture(MenuArt::kIconSound, [] { return IconSound(true); });
    Resources::RegisterPicture(MenuArt::kIconMusicOff, [] { return IconMusic(false); });
    Resources::RegisterPicture(MenuArt::kIconSoundOff, [] { return IconSound(false); });

    using W = Sound::Wave;
    // Winning climbs a C major chord to the octave and holds the last note; losing steps down
    // through the same chord's G, E and C.
    Resources::RegisterSound(
        MenuArt::kSoundWin,
        Sound{{Tone(W::Sine, 523.25f, 0.1f, 0.4f), Tone(W::Sine, 659.25f, 0.1f, 0.4f),
               Tone(W::Sine, 783.99f, 0.1f, 0.4f), Tone(W::Triangle, 1046.5f, 0.4f, 0.45f)}});
    Resources::RegisterSound(MenuArt::kSoundLose, Sound{{Tone(W::Triangle, 392.0f, 0.18f, 0.4f),
                                                         Tone(W::Triangle, 329.63f, 0.18f, 0.4f),
                                                         Tone(W::Triangle, 261.63f, 0.4f, 0.4f)}});
}

}  // namespace noughts::app
