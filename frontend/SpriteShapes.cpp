/*
 * Finds a built-in drawing for a sprite name and paints it with ImGui primitives. FindSpriteShape
 * normalises the name and looks it up in a fixed table. DrawSpriteShape wraps the target rect and
 * tint in a Pen and passes it to one function per shape. Those functions work in fractions of a
 * square, so they hold at any size, and the Pen turns fractions into pixels. Within a shape later
 * calls cover earlier ones, so the order of the calls is part of the drawing.
 */
#include "frontend/SpriteShapes.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include <imgui.h>

namespace Brackwell::Frontend {

namespace {

// Name is a view that owns no text, so entries must point at storage that outlives the table, as
// string literals do.
struct NamedShape {
    std::string_view Name;
    SpriteShape Shape;
};

// Lower case, without a trailing "icon".
constexpr std::array<NamedShape, 22> Shapes{{
    {"money", SpriteShape::Coin},
    {"coin", SpriteShape::Coin},
    {"softcurrency", SpriteShape::Coin},
    {"tutorialhand", SpriteShape::Hand},
    {"hand", SpriteShape::Hand},
    {"settings", SpriteShape::Cog},
    {"cog", SpriteShape::Cog},
    {"joystickbackground", SpriteShape::Ring},
    {"joystickstick", SpriteShape::Knob},
    {"suitcase", SpriteShape::Suitcase},
    {"luggage", SpriteShape::Suitcase},
    {"pass", SpriteShape::Pass},
    {"ticket", SpriteShape::Pass},
    {"crate", SpriteShape::Crate},
    {"box", SpriteShape::Crate},
    {"fish", SpriteShape::Fish},
    {"cargo", SpriteShape::Crate},
    {"bin", SpriteShape::Bin},
    {"trash", SpriteShape::Bin},
    {"upgrade", SpriteShape::Upgrade},
    {"arrow", SpriteShape::Upgrade},
    {"levelup", SpriteShape::Upgrade},
}};

constexpr float Pi = 3.14159265f;

// Drawing in a unit square: (0, 0) is the top left of the largest square
// centred in the rect, (1, 1) its bottom right.
class Pen {
public:
    // The square takes the shorter side and is centred on the longer one. A rect from (0, 0) to
    // (200, 100) gives a side of 100 and an origin of (50, 0), so P(0.5, 0.5) lands on (100, 50).
    // The list is kept as a pointer and must outlive the pen.
    Pen(ImDrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 colour) : _list(&list), _colour(colour) {
        _side = std::min(max.x - min.x, max.y - min.y);
        _origin = (min + max) * 0.5f - glm::vec2(_side * 0.5f);
    }

    ImVec2 P(float x, float y) const { return {_origin.x + x * _side, _origin.y + y * _side}; }
    // Lengths such as radii and thicknesses scale with the side but take no offset, unlike the
    // points from P.
    float L(float length) const { return length * _side; }

    // The tint itself, a darker shade and a lighter one, at the tint's alpha.
    ImU32 Base() const { return Colour(_colour); }
    ImU32 Dark() const { return Colour({_colour.r * 0.55f, _colour.g * 0.55f, _colour.b * 0.55f, _colour.a}); }
    ImU32 Light() const {
        // Halfway to white: a red of 0.4 becomes 0.7.
        return Colour({glm::mix(glm::vec3(_colour), glm::vec3(1.0f), 0.5f), _colour.a});
    }

    // The darker shade, mostly see-through: a backdrop.
    ImU32 Shade() const {
        return Colour({_colour.r * 0.55f, _colour.g * 0.55f, _colour.b * 0.55f, _colour.a * 0.35f});
    }

    ImDrawList& List() const { return *_list; }

    void Box(float x0, float y0, float x1, float y1, ImU32 colour, float rounding = 0) const {
        _list->AddRectFilled(P(x0, y0), P(x1, y1), colour, L(rounding));
    }
    void Outline(float x0, float y0, float x1, float y1, ImU32 colour, float thickness, float rounding = 0) const {
        _list->AddRect(P(x0, y0), P(x1, y1), colour, L(rounding), 0, L(thickness));
    }
    // The segment count is fixed at 32, whatever the radius in pixels.
    void Disc(float x, float y, float r, ImU32 colour) const { _list->AddCircleFilled(P(x, y), L(r), colour, 32); }
    void Ring(float x, float y, float r, ImU32 colour, float thickness) const {
        _list->AddCircle(P(x, y), L(r), colour, 32, L(thickness));
    }
    void Line(float x0, float y0, float x1, float y1, ImU32 colour, float thickness) const {
        _list->AddLine(P(x0, y0), P(x1, y1), colour, L(thickness));
    }
    // An ellipse as a convex polygon.
    void Ellipse(float x, float y, float rx, float ry, ImU32 colour) const {
        std::array<ImVec2, 28> points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The step divides by the number of points, so the last one stops short of the first
            // and the polygon closes itself. With y pointing down, rising angles run clockwise on
            // screen, the order ImGui's convex fill expects.
            const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(points.size());
            points[i] = P(x + rx * std::cos(a), y + ry * std::sin(a));
        }
        _list->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
    }

private:
    static ImU32 Colour(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

    ImDrawList* _list;
    glm::vec4 _colour;
    glm::vec2 _origin{0.0f};
    float _side = 0;
};

// The darker disc shows as a rim 0.06 wide around the lighter one. The bar and the inner ring form
// the coin's face, and the small disc is a highlight.
void Coin(const Pen& pen) {
    pen.Disc(0.5f, 0.5f, 0.48f, pen.Dark());
    pen.Disc(0.5f, 0.5f, 0.42f, pen.Base());
    pen.Ring(0.5f, 0.5f, 0.32f, pen.Dark(), 0.05f);
    pen.Box(0.45f, 0.3f, 0.55f, 0.7f, pen.Dark(), 0.03f);
    pen.Disc(0.36f, 0.32f, 0.06f, pen.Light());
}

// A hand pointing up with its index finger.
void Hand(const Pen& pen) {
    const ImU32 edge = pen.Dark();
    const ImU32 skin = pen.Base();
    // Outline first, then the fill slightly inside it.
    pen.Box(0.30f, 0.04f, 0.50f, 0.60f, edge, 0.10f);
    // The palm overlaps the finger's lower part, so the two outlines merge, and the fills below
    // then hide the edges between them.
    pen.Box(0.22f, 0.42f, 0.84f, 0.96f, edge, 0.16f);
    // The thumb is a slanted quad, drawn straight on the list because Box can only make upright
    // rects.
    pen.List().AddQuadFilled(pen.P(0.06f, 0.52f), pen.P(0.16f, 0.44f), pen.P(0.36f, 0.70f), pen.P(0.26f, 0.80f), edge);
    pen.Box(0.34f, 0.08f, 0.46f, 0.60f, skin, 0.06f);
    pen.Box(0.26f, 0.46f, 0.80f, 0.92f, skin, 0.13f);
    pen.List().AddQuadFilled(pen.P(0.10f, 0.53f), pen.P(0.16f, 0.49f), pen.P(0.33f, 0.70f), pen.P(0.27f, 0.75f), skin);
    // The folded fingers' knuckles.
    for (float x : {0.56f, 0.67f, 0.78f}) pen.Line(x, 0.47f, x, 0.62f, edge, 0.03f);
    // A light band across the bottom of the palm, exactly as wide as the palm's fill.
    pen.Box(0.26f, 0.86f, 0.80f, 0.92f, pen.Light(), 0.03f);
}

void Cog(const Pen& pen) {
    const ImU32 body = pen.Base();
    constexpr int Teeth = 8;
    // Each tooth is a quad that narrows outwards. Tooth 0 points along +X, from x = 0.80 to x =
    // 0.97, with half widths of 0.08 at the root and 0.064 at the tip.
    for (int i = 0; i < Teeth; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / Teeth;
        const glm::vec2 along{std::cos(a), std::sin(a)};
        const glm::vec2 across{-along.y, along.x};
        const glm::vec2 inner = glm::vec2(0.5f) + along * 0.30f;
        const glm::vec2 outer = glm::vec2(0.5f) + along * 0.47f;
        const float half = 0.08f;
        const glm::vec2 a0 = inner - across * half, a1 = inner + across * half;
        const glm::vec2 b0 = outer + across * (half * 0.8f), b1 = outer - across * (half * 0.8f);
        pen.List().AddQuadFilled(pen.P(a0.x, a0.y), pen.P(a1.x, a1.y), pen.P(b0.x, b0.y), pen.P(b1.x, b1.y), body);
    }
    // The disc reaches 0.34, past the teeth's roots at 0.30, so no gap shows between the teeth and
    // the body.
    pen.Disc(0.5f, 0.5f, 0.34f, body);
    // The hub is painted in the darker shade and is not a real hole, so what lies behind the cog
    // does not show through.
    pen.Disc(0.5f, 0.5f, 0.13f, pen.Dark());
}

void Ring(const Pen& pen) {
    // The backdrop has 0.35 of the tint's alpha, so the view stays visible inside the ring.
    pen.Disc(0.5f, 0.5f, 0.47f, pen.Shade());
    pen.Ring(0.5f, 0.5f, 0.45f, pen.Base(), 0.05f);
}

void Knob(const Pen& pen) {
    pen.Disc(0.5f, 0.5f, 0.46f, pen.Dark());
    pen.Disc(0.5f, 0.5f, 0.40f, pen.Base());
    pen.Disc(0.40f, 0.38f, 0.12f, pen.Light());
}

void Suitcase(const Pen& pen) {
    // The handle goes first, so that the body, whose top is at 0.28, hides its lower edge at 0.32.
    pen.Outline(0.36f, 0.12f, 0.64f, 0.32f, pen.Dark(), 0.07f, 0.05f);
    pen.Box(0.08f, 0.28f, 0.92f, 0.88f, pen.Base(), 0.08f);
    pen.Outline(0.08f, 0.28f, 0.92f, 0.88f, pen.Dark(), 0.04f, 0.08f);
    // Each strap is 0.08 wide and centred on x, so the first runs from 0.26 to 0.34.
    for (float x : {0.30f, 0.70f}) pen.Box(x - 0.04f, 0.28f, x + 0.04f, 0.88f, pen.Dark());
}

// A boarding pass: a card with a photo and lines of print.
void Pass(const Pen& pen) {
    pen.Box(0.04f, 0.20f, 0.96f, 0.80f, pen.Base(), 0.06f);
    // The header band shares the card's top, sides and rounding, so their upper corners coincide.
    pen.Box(0.04f, 0.20f, 0.96f, 0.34f, pen.Dark(), 0.06f);
    pen.Disc(0.24f, 0.56f, 0.12f, pen.Light());
    for (float y : {0.48f, 0.58f, 0.68f}) pen.Line(0.44f, y, 0.88f, y, pen.Dark(), 0.04f);
}

void Crate(const Pen& pen) {
    pen.Box(0.08f, 0.08f, 0.92f, 0.92f, pen.Base());
    pen.Outline(0.08f, 0.08f, 0.92f, 0.92f, pen.Dark(), 0.07f);
    // The braces start at 0.12, just inside the frame, whose inner edge is at 0.08 + 0.035 =
    // 0.115.
    pen.Line(0.12f, 0.12f, 0.88f, 0.88f, pen.Dark(), 0.07f);
    pen.Line(0.88f, 0.12f, 0.12f, 0.88f, pen.Dark(), 0.07f);
    pen.Line(0.08f, 0.5f, 0.92f, 0.5f, pen.Light(), 0.03f);
}

void Fish(const Pen& pen) {
    // The tail's tip at 0.62 lies under the body, which ends at 0.40 + 0.36 = 0.76. The fish faces
    // left, with its eye at x = 0.20.
    pen.List().AddTriangleFilled(pen.P(0.62f, 0.5f), pen.P(0.96f, 0.26f), pen.P(0.96f, 0.74f), pen.Dark());
    pen.Ellipse(0.40f, 0.5f, 0.36f, 0.22f, pen.Base());
    pen.Ellipse(0.40f, 0.58f, 0.26f, 0.08f, pen.Light());
    pen.Disc(0.20f, 0.44f, 0.04f, pen.Dark());
}

// A bin with a lid and ribs.
void Bin(const Pen& pen) {
    pen.Box(0.40f, 0.08f, 0.60f, 0.18f, pen.Dark(), 0.03f);
    pen.Box(0.14f, 0.16f, 0.86f, 0.28f, pen.Dark(), 0.04f);
    // The body tapers from 0.60 wide under the lid to 0.44 at the base.
    pen.List().AddQuadFilled(pen.P(0.20f, 0.30f), pen.P(0.80f, 0.30f), pen.P(0.72f, 0.94f), pen.P(0.28f, 0.94f),
                             pen.Base());
    for (float x : {0.38f, 0.50f, 0.62f}) pen.Line(x, 0.40f, x, 0.84f, pen.Dark(), 0.05f);
}

// A thick arrow pointing up.
void Upgrade(const Pen& pen) {
    pen.List().AddTriangleFilled(pen.P(0.5f, 0.06f), pen.P(0.92f, 0.50f), pen.P(0.08f, 0.50f), pen.Base());
    // The shaft starts at 0.48, a little above the head's base at 0.50, so no seam opens between
    // them.
    pen.Box(0.32f, 0.48f, 0.68f, 0.94f, pen.Base(), 0.04f);
    pen.Line(0.5f, 0.22f, 0.5f, 0.86f, pen.Light(), 0.06f);
}

} // namespace

// The table is searched in order for an exact match of the whole normalised name. "CoinIcon"
// becomes "coinicon", then "coin", and finds Coin, while "coins" finds nothing and returns None.
SpriteShape FindSpriteShape(std::string_view spriteName) {
    std::string name(spriteName);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view Suffix = "icon";
    // The strict size test keeps the bare name "icon" from being cut to nothing. Only one suffix
    // is removed.
    if (name.size() > Suffix.size() && name.ends_with(Suffix)) name.resize(name.size() - Suffix.size());
    for (const NamedShape& named : Shapes) {
        if (named.Name == name) return named.Shape;
    }
    return SpriteShape::None;
}

void DrawSpriteShape(ImDrawList& drawList, SpriteShape shape, glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    // Written as a negated test so that NaN bounds are turned away along with empty and reversed
    // rects.
    if (!(max.x > min.x && max.y > min.y)) return;
    const Pen pen(drawList, min, max, colour);
    // There is no default case, so a compiler can point out a new shape that has no drawing here.
    switch (shape) {
    case SpriteShape::None: return;
    case SpriteShape::Coin: Coin(pen); return;
    case SpriteShape::Hand: Hand(pen); return;
    case SpriteShape::Cog: Cog(pen); return;
    case SpriteShape::Ring: Ring(pen); return;
    case SpriteShape::Knob: Knob(pen); return;
    case SpriteShape::Suitcase: Suitcase(pen); return;
    case SpriteShape::Pass: Pass(pen); return;
    case SpriteShape::Crate: Crate(pen); return;
    case SpriteShape::Fish: Fish(pen); return;
    case SpriteShape::Bin: Bin(pen); return;
    case SpriteShape::Upgrade: Upgrade(pen); return;
    }
}

} // namespace Brackwell::Frontend
