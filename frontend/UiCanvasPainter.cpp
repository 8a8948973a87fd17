/*
 * Turns the live UI canvases into a flat list of rects and texts in window pixels, then draws it
 * in order. Collect sizes the root canvases, sorts the overlays and walks each one with
 * CollectObject, which resolves position, opacity and font size. Paint only maps the finished
 * items to painter calls. List order is paint order, so whatever is collected later lies on top.
 */
#include "frontend/UiCanvasPainter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace Brackwell::Frontend {

using namespace Brackwell::Platform;

namespace {

// Only alpha is scaled: a colour alpha of 0.8 in a group at 0.5 gives 0.4.
glm::vec4 Tinted(const Color& colour, float groupAlpha) {
    return {colour.R, colour.G, colour.B, colour.A * groupAlpha};
}

// Horizontal and vertical placement of a text inside its rect.
std::pair<TextAlign, TextAlign> Placement(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::TopLeft: return {TextAlign::Start, TextAlign::Start};
    case TextAlignment::Top: return {TextAlign::Centre, TextAlign::Start};
    case TextAlignment::TopRight: return {TextAlign::End, TextAlign::Start};
    case TextAlignment::Left: return {TextAlign::Start, TextAlign::Centre};
    case TextAlignment::Center: return {TextAlign::Centre, TextAlign::Centre};
    case TextAlignment::Right: return {TextAlign::End, TextAlign::Centre};
    case TextAlignment::BottomLeft: return {TextAlign::Start, TextAlign::End};
    case TextAlignment::Bottom: return {TextAlign::Centre, TextAlign::End};
    case TextAlignment::BottomRight: return {TextAlign::End, TextAlign::End};
    }
    return {TextAlign::Centre, TextAlign::Centre};
}

// Gives the point of the span that the text is aligned to: for 100 to 300, Start is 100, Centre
// 200 and End 300.
float Anchor(TextAlign align, float min, float max) {
    switch (align) {
    case TextAlign::Start: return min;
    case TextAlign::Centre: return (min + max) * 0.5f;
    case TextAlign::End: return max;
    }
    return min;
}

// Accepts null, so a GetComponent result can be passed straight in.
bool Live(const Component* component) { return component && component->IsActiveAndEnabled(); }

} // namespace

std::vector<UiCanvasPainter::Item> UiCanvasPainter::Collect(glm::ivec2 windowSize) const {
    std::vector<Item> items;
    // A window without area, such as a minimised one, yields no items, and the canvases keep their
    // last screen size.
    if (windowSize.x <= 0 || windowSize.y <= 0) return items;
    const Vector2 screen(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));

    // In hierarchy order, as the event system's hit test takes them.
    std::vector<Canvas*> overlays;
    for (Canvas* canvas : UiRegistry::LiveCanvases(*_engine)) {
        // Nested canvases are drawn with the canvas they sit on.
        if (!canvas->CoversScreen()) continue;
        const RectTransform* rect = canvas->GetGameObject().GetComponent<RectTransform>();
        // A canvas without a RectTransform cannot be asked for its root, so it counts as one.
        if (rect && rect->RootCanvas() != canvas) continue;
        // The size is set before the mode is tested, so screen-covering root canvases of other
        // modes get it too, though only overlays are collected.
        canvas->SetScreenSize(screen);
        if (canvas->RenderMode() == CanvasRenderMode::Overlay) overlays.push_back(canvas);
    }
    // The sort must be stable: canvases with equal SortOrder keep their hierarchy order, and so do
    // not swap places between frames.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    for (const Canvas* canvas : overlays) CollectObject(canvas->GetGameObject(), screen.y, items);
    return items;
}

// Visits an object before its children, so a child paints over its parent, and adds the image
// before the text, so a label lies on its own background. An inactive object hides its whole
// subtree.
void UiCanvasPainter::CollectObject(const GameObject& object, float windowHeight, std::vector<Item>& items) const {
    if (!object.ActiveInHierarchy()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Image* image = object.GetComponent<Image>();
    const Text* text = object.GetComponent<Text>();
    if (rect && (Live(image) || Live(text))) {
        if (auto screenRect = rect->ScreenRect()) {
            // A rect that is flipped can have its corners swapped, so they are put in order per
            // axis first.
            const Vector2 lo = glm::min(screenRect->Min, screenRect->Max);
            const Vector2 hi = glm::max(screenRect->Min, screenRect->Max);
            // Canvas y runs up and window y runs down, so the top edge comes from the higher
            // value. In a window 720 high, y from 100 to 150 becomes 570 to 620.
            const glm::vec2 min{lo.x, windowHeight - hi.y};
            const glm::vec2 max{hi.x, windowHeight - lo.y};
            const float groupAlpha = CanvasGroup::EffectiveAlpha(object);
            if (Live(image)) {
                Item item;
                item.Kind = ItemKind::Rect;
                item.Min = min;
                item.Max = max;
                item.Colour = Tinted(image->GetColor(), groupAlpha);
                item.Fill = image->FillAmount();
                item.Sprite = image->Sprite();
                // Items that would show nothing are left out of the list.
                if (item.Colour.a > 0 && item.Fill > 0) items.push_back(std::move(item));
            }
            if (Live(text) && !text->GetText().empty()) {
                Item item;
                item.Kind = ItemKind::Text;
                item.Min = min;
                item.Max = max;
                item.Colour = Tinted(text->GetColor(), groupAlpha);
                item.Text = text->GetText();
                // Text scales with its rect, as a scaled button's label does.
                const float layoutHeight = rect->RectSize().y;
                // A rect laid out 40 high but shown 60 high gives 1.5, so a font size of 20
                // becomes 30. Zero layout height would divide by zero and keeps the scale at 1.
                const float scale = layoutHeight > 0 ? (hi.y - lo.y) / layoutHeight : 1.0f;
                item.FontSize = text->FontSize() * (std::isfinite(scale) ? scale : 1.0f);
                std::tie(item.Horizontal, item.Vertical) = Placement(text->Alignment());
                if (item.Colour.a > 0 && item.FontSize > 0) items.push_back(std::move(item));
            }
        }
    }
    // Runs even when this object drew nothing or has no rect, so plain grouping objects do not cut
    // off their children.
    for (const GameObject* child : object.Children()) CollectObject(*child, windowHeight, items);
}

void UiCanvasPainter::Paint(UiPainter& painter, glm::ivec2 windowSize) const {
    for (const Item& item : Collect(windowSize)) {
        if (item.Kind == ItemKind::Rect) {
            if (item.Fill >= 1) {
                // A sprite with a drawing is drawn as it; any other is a plain rect.
                if (!painter.Sprite(item.Sprite, item.Min, item.Max, item.Colour))
                    painter.FillRect(item.Min, item.Max, item.Colour);
            } else {
                // A partly filled image is drawn as a bar growing from the left, and its sprite is
                // not used.
                painter.FillRectPartial(item.Min, item.Max, item.Colour, item.Fill, FillOrigin::Left);
            }
        } else {
            // The painter gets one point plus the same alignments, so text aligned to End hangs
            // back from the rect's far edge.
            const glm::vec2 anchor{Anchor(item.Horizontal, item.Min.x, item.Max.x),
                                   Anchor(item.Vertical, item.Min.y, item.Max.y)};
            painter.Text(anchor, item.Text, item.Colour, item.FontSize, item.Horizontal, item.Vertical);
        }
    }
}

} // namespace Brackwell::Frontend
