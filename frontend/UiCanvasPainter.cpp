#include "frontend/UiCanvasPainter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/IRenderCamera.hpp"
#include "frontend/Renderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace Brackwell::Frontend {

using namespace Brackwell::Platform;

namespace {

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

float Anchor(TextAlign align, float min, float max) {
    switch (align) {
    case TextAlign::Start: return min;
    case TextAlign::Centre: return (min + max) * 0.5f;
    case TextAlign::End: return max;
    }
    return min;
}

bool Live(const Component* component) { return component && component->IsActiveAndEnabled(); }

} // namespace


std::vector<UiCanvasPainter::Item> UiCanvasPainter::Collect(glm::ivec2 windowSize, Canvases which) const {
    std::vector<Item> items;
    if (windowSize.x <= 0 || windowSize.y <= 0) return items;
    const Vector2 screen(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));

    // In hierarchy order, as the event system's hit test takes them.
    std::vector<Canvas*> overlays;
    std::vector<std::pair<float, Canvas*>> worldCanvases;
    std::optional<CameraView> camera;
    if (_camera) {
        const RenderView view = _camera->CurrentView();
        camera = CameraView{view.Position, view.Rotation, view.VerticalFovDegrees, view.Near, view.Far};
    }
    const glm::mat4 cameraView = camera ? Renderer::View(*camera) : glm::mat4(1.0f);
    for (Canvas* canvas : UiRegistry::LiveCanvases(*_engine)) {
        // Nested canvases are drawn with the canvas they sit on.
        const RectTransform* rect = canvas->GetGameObject().GetComponent<RectTransform>();
        if (rect && rect->RootCanvas() != canvas) continue;
        if (!canvas->CoversScreen()) {
            if (!camera || which == Canvases::Screen) continue;
            const Vector3 at = canvas->GetTransform().Position();
            const float depth = (cameraView * glm::vec4(at, 1.0f)).z;
            if (depth > camera->Near) worldCanvases.emplace_back(depth, canvas);
            continue;
        }
        canvas->SetScreenSize(screen);
        if (canvas->RenderMode() == CanvasRenderMode::Overlay && which != Canvases::World) overlays.push_back(canvas);
    }

    if (camera) {
        std::stable_sort(worldCanvases.begin(), worldCanvases.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        const Projection world{[&](const RectTransform& rect) -> RectOnScreen {
            const UiRect local = rect.LocalRect();
            const Canvas* root = rect.RootCanvas();
            if (!root) return std::nullopt;
            const Transform& plane = root->GetTransform();
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (const Vector2 corner : std::array<Vector2, 4>{local.Min, local.Max, Vector2(local.Min.x, local.Max.y),
                                                               Vector2(local.Max.x, local.Min.y)}) {
                const auto onCanvas = rect.LocalToCanvas(corner);
                if (!onCanvas) return std::nullopt;
                const auto at = Renderer::WorldToScreen(*camera, plane.TransformPoint({onCanvas->x, onCanvas->y, 0.0f}),
                                                        windowSize);
                if (!at) return std::nullopt;
                lo = glm::min(lo, *at);
                hi = glm::max(hi, *at);
            }
            return std::make_pair(lo, hi);
        }, true};
        for (const auto& [depth, canvas] : worldCanvases) CollectObject(canvas->GetGameObject(), world, items);
    }

    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    const float windowHeight = screen.y;
    const Projection flat{[windowHeight](const RectTransform& rect) -> RectOnScreen {
        const auto screenRect = rect.ScreenRect();
        if (!screenRect) return std::nullopt;
        const Vector2 lo = glm::min(screenRect->Min, screenRect->Max);
        const Vector2 hi = glm::max(screenRect->Min, screenRect->Max);
        return std::make_pair(glm::vec2{lo.x, windowHeight - hi.y}, glm::vec2{hi.x, windowHeight - lo.y});
    }, false};
    for (const Canvas* canvas : overlays) CollectObject(canvas->GetGameObject(), flat, items);
    return items;
}

void UiCanvasPainter::CollectObject(const GameObject& object, const Projection& projection, std::vector<Item>& items) const {
    if (!object.ActiveInHierarchy()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Image* image = object.GetComponent<Image>();
    const Text* text = object.GetComponent<Text>();
    if (rect && (Live(image) || Live(text))) {
        if (auto placed = projection.Place(*rect)) {
            const glm::vec2 min = placed->first;
            const glm::vec2 max = placed->second;
            const float groupAlpha = CanvasGroup::EffectiveAlpha(object);
            if (Live(image)) {
                Item item;
                item.Kind = ItemKind::Rect;
                item.Min = min;
                item.Max = max;
                item.Colour = Tinted(image->GetColor(), groupAlpha);
                item.Fill = image->FillAmount();
                item.Sprite = image->Sprite();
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
                const float scale = layoutHeight > 0 ? (max.y - min.y) / layoutHeight : 1.0f;
                item.FontSize = text->FontSize() * (std::isfinite(scale) ? scale : 1.0f);
                std::tie(item.Horizontal, item.Vertical) = Placement(text->Alignment());
                item.Outlined = projection.OutlineText;
                if (item.Colour.a > 0 && item.FontSize > 0) items.push_back(std::move(item));
            }
        }
    }
    for (const GameObject* child : object.Children()) CollectObject(*child, projection, items);
}

void UiCanvasPainter::Paint(UiPainter& painter, glm::ivec2 windowSize, Canvases which) const {
    for (const Item& item : Collect(windowSize, which)) {
        if (item.Kind == ItemKind::Rect) {
            if (item.Fill >= 1) {
                // A sprite with a drawing is drawn as it; any other is a plain rect.
                if (!painter.Sprite(item.Sprite, item.Min, item.Max, item.Colour))
                    painter.FillRect(item.Min, item.Max, item.Colour);
            } else {
                painter.FillRectPartial(item.Min, item.Max, item.Colour, item.Fill, FillOrigin::Left);
            }
        } else {
            const glm::vec2 anchor{Anchor(item.Horizontal, item.Min.x, item.Max.x),
                                   Anchor(item.Vertical, item.Min.y, item.Max.y)};
            if (item.Outlined) {
                const glm::vec4 rim{0.08f, 0.05f, 0.03f, 0.8f * item.Colour.a};
                const float width = std::max(1.0f, item.FontSize / 16.0f);
                for (const glm::vec2 offset : {glm::vec2(-width, 0), glm::vec2(width, 0), glm::vec2(0, -width),
                                               glm::vec2(0, width), glm::vec2(width, width)}) {
                    painter.Text(anchor + offset, item.Text, rim, item.FontSize, item.Horizontal, item.Vertical);
                }
            }
            painter.Text(anchor, item.Text, item.Colour, item.FontSize, item.Horizontal, item.Vertical);
        }
    }
}

} // namespace Brackwell::Frontend
