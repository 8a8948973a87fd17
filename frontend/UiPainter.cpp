/*
 * Appends rectangles, sprites, circles and text to one ImGui draw list, so a later call lies above
 * an earlier one. Positions and colours are converted to ImGui's types on each call. Text is
 * measured and drawn with the font FontFor picks for its size, so the aligned box matches the
 * glyphs. Panel bypasses the list and opens an ImGui window of its own.
 */
#include "frontend/UiPainter.hpp"

#include "frontend/SpriteShapes.hpp"

#include <algorithm>

#include <imgui.h>

namespace Brackwell::Frontend {

namespace {

ImU32 ToColour(glm::vec4 c) {
    // ImGui saturates each channel, so out-of-range colours clamp rather than wrap.
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 ToIm(glm::vec2 v) { return ImVec2(v.x, v.y); }

// Shift from the anchor to the box's left or top edge. For text 80 pixels wide, Centre gives -40
// and End gives -80.
float AlignOffset(TextAlign align, float extent) {
    switch (align) {
    case TextAlign::Start:
        return 0.0f;
    case TextAlign::Centre:
        return -extent * 0.5f;
    case TextAlign::End:
        return -extent;
    }
    return 0.0f;
}

} // namespace

// Neither the list nor the fonts are owned, so both must outlive the painter.
UiPainter::UiPainter(ImDrawList& drawList, std::vector<ImFont*> fonts)
    : _drawList(&drawList), _fonts(std::move(fonts)) {}

void UiPainter::FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding) {
    _drawList->AddRectFilled(ToIm(min), ToIm(max), ToColour(colour), rounding);
}

void UiPainter::StrokeRect(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float thickness,
                           float rounding) {
    _drawList->AddRect(ToIm(min), ToIm(max), ToColour(colour), rounding, 0, thickness);
}

bool UiPainter::Sprite(std::string_view spriteName, glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    const SpriteShape shape = FindSpriteShape(spriteName);
    if (shape == SpriteShape::None) return false;
    DrawSpriteShape(*_drawList, shape, min, max, colour);
    return true;
}

void UiPainter::FillRectPartial(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float amount,
                                FillOrigin origin) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Written as a negated test so that a NaN amount, which passes through clamp, also draws
    // nothing.
    if (!(amount > 0.0f)) {
        return;
    }
    // Only the edge opposite the origin moves. With x from 100 to 300 and an amount of 0.25, Left
    // fills 100 to 150 and Right fills 250 to 300.
    glm::vec2 a = min, b = max;
    switch (origin) {
    case FillOrigin::Left:
        b.x = min.x + (max.x - min.x) * amount;
        break;
    case FillOrigin::Right:
        a.x = max.x - (max.x - min.x) * amount;
        break;
    case FillOrigin::Top:
        b.y = min.y + (max.y - min.y) * amount;
        break;
    case FillOrigin::Bottom:
        a.y = max.y - (max.y - min.y) * amount;
        break;
    }
    FillRect(a, b, colour);
}

void UiPainter::Circle(glm::vec2 centre, float radius, glm::vec4 colour, bool filled,
                       float thickness) {
    if (filled) {
        _drawList->AddCircleFilled(ToIm(centre), radius, ToColour(colour));
    } else {
        // Zero segments lets ImGui choose the count from the radius.
        _drawList->AddCircle(ToIm(centre), radius, ToColour(colour), 0, thickness);
    }
}

// The first match is the smallest only because the list ascends. With fonts of 16 and 32, a size
// of 20 takes 32, and 40 falls back to 32 enlarged.
ImFont* UiPainter::FontFor(float sizePixels) const {
    for (ImFont* f : _fonts) {
        if (f->FontSize >= sizePixels) {
            return f;
        }
    }
    return _fonts.empty() ? ImGui::GetFont() : _fonts.back();
}

glm::vec2 UiPainter::MeasureText(std::string_view text, float sizePixels) const {
    if (text.empty()) {
        // ImGui reads a null end as "up to the terminator", which an empty view may lack.
        return {0.0f, 0.0f};
    }
    ImFont* font = FontFor(sizePixels);
    // FLT_MAX and a wrap width of 0 mean no width limit and no wrapping; only newlines in the text
    // break lines.
    ImVec2 size = font->CalcTextSizeA(sizePixels, FLT_MAX, 0.0f, text.data(),
                                      text.data() + text.size());
    return {size.x, size.y};
}

glm::vec2 UiPainter::Text(glm::vec2 anchor, std::string_view text, glm::vec4 colour,
                          float sizePixels, TextAlign horizontal, TextAlign vertical) {
    if (!(sizePixels > 0.0f) || text.empty()) {
        return anchor;
    }
    glm::vec2 size = MeasureText(text, sizePixels);
    glm::vec2 topLeft{anchor.x + AlignOffset(horizontal, size.x),
                      anchor.y + AlignOffset(vertical, size.y)};
    _drawList->AddText(FontFor(sizePixels), sizePixels, ToIm(topLeft), ToColour(colour),
                       text.data(), text.data() + text.size());
    return topLeft;
}

void UiPainter::Panel(const char* title, const std::function<void()>& body) {
    // End must follow Begin even when the window is collapsed.
    bool expanded = ImGui::Begin(title);
    // An exception from the body must not skip End, or ImGui's window stack stays unbalanced.
    try {
        if (expanded && body) {
            body();
        }
    } catch (...) {
        ImGui::End();
        throw;
    }
    ImGui::End();
}

} // namespace Brackwell::Frontend
