/*
 * Works out where a UI element lies by walking up its parents on every call; nothing is cached, so
 * a changed anchor, size or parent shows in the next query. RectSize takes sizes down from the
 * root canvas, and CanvasPlacement builds on it an offset and scale from local to root canvas
 * space, which both point conversions use. ScreenRect and ScreenToLocal add the step to the
 * screen, direct for covering canvases and through a camera ray for the others.
 */
#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/IEventCamera.hpp"

namespace Brackwell::Platform {

namespace {
Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) { return a + (b - a) * t; }
Vector2 ScaleXY(const GameObject& object) {
    const Vector3& s = object.GetTransform().LocalScale();
    return {s.x, s.y};
}
} // namespace

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Keeps the last canvas met on the way up, so nested canvases yield the outermost. The walk ends
// at the first parent without a RectTransform, and a canvas above such a gap is not found.
Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const RectTransform* r = this; r; r = r->ParentRect()) {
        if (Canvas* c = r->GetGameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

const Canvas* RectTransform::ScreenCanvasOfOwn() const {
    const Canvas* own = GetGameObject().GetComponent<Canvas>();
    if (!own || !own->CoversScreen() || RootCanvas() != own) return nullptr;
    return own;
}

// A root canvas ignores its anchors. Elsewhere a parent 400 wide with anchors 0 to 1 and a Size of
// -20 gives 400 * 1 - 20 = 380.
Vector2 RectTransform::RectSize() const {
    if (const Canvas* screen = ScreenCanvasOfOwn()) return screen->CanvasSize();
    const Canvas* own = GetGameObject().GetComponent<Canvas>();
    const RectTransform* parent = (own && RootCanvas() == own) ? nullptr : ParentRect();
    if (!parent) return _size;
    return parent->RectSize() * (_anchorMax - _anchorMin) + _size;
}

UiRect RectTransform::LocalRect() const {
    Vector2 size = RectSize();
    Vector2 min = -_pivot * size;
    return {min, min + size};
}

std::optional<RectTransform::Placement> RectTransform::CanvasPlacement() const {
    const Canvas* own = GetGameObject().GetComponent<Canvas>();
    if (own && RootCanvas() == own) {
        // A root canvas's space is its own local space, offset and scaled for
        // screen canvases so that their space is the screen's pixels.
        Placement root;
        // On a screen 1920 wide with pivot 0.5 and scale factor 1.5, the origin is 960 and local x
        // 100 lands on pixel 960 + 1.5 * 100 = 1110.
        if (own->CoversScreen()) {
            root.Origin = _pivot * own->ScreenSize();
            root.Scale = Vector2(own->ScaleFactor());
        }
        return root;
    }
    const RectTransform* parent = ParentRect();
    if (!parent) return std::nullopt;
    auto up = parent->CanvasPlacement();
    if (!up) return std::nullopt;
    UiRect parentRect = parent->LocalRect();
    Vector2 pivotInParent =
        parentRect.Min + parentRect.Size() * Lerp(_anchorMin, _anchorMax, _pivot) + _anchoredPosition;
    Placement placement;
    placement.Origin = up->Origin + up->Scale * pivotInParent;
    // The element's own scale applies to points inside it and not to its pivot, which was placed
    // with the parent's scale alone.
    placement.Scale = up->Scale * ScaleXY(GetGameObject());
    return placement;
}

std::optional<Vector2> RectTransform::LocalToCanvas(const Vector2& local) const {
    auto placement = CanvasPlacement();
    if (!placement) return std::nullopt;
    return placement->Origin + placement->Scale * local;
}

std::optional<Vector2> RectTransform::CanvasToLocal(const Vector2& canvasPoint) const {
    auto placement = CanvasPlacement();
    if (!placement || placement->Scale.x == 0 || placement->Scale.y == 0) return std::nullopt;
    return (canvasPoint - placement->Origin) / placement->Scale;
}

std::optional<UiRect> RectTransform::ScreenRect() const {
    const Canvas* root = RootCanvas();
    if (!root || !root->CoversScreen()) return std::nullopt;
    UiRect local = LocalRect();
    auto a = LocalToCanvas(local.Min);
    auto b = LocalToCanvas(local.Max);
    if (!a || !b) return std::nullopt;
    // A negative scale mirrors the rect; its extent is still the two corners.
    return UiRect{glm::min(*a, *b), glm::max(*a, *b)};
}

std::optional<Vector2> RectTransform::ScreenToLocal(const RectTransform& rect, const Vector2& screenPoint,
                                                    const IEventCamera* camera) {
    const Canvas* root = rect.RootCanvas();
    if (!root) return std::nullopt;
    if (root->CoversScreen()) return rect.CanvasToLocal(screenPoint);
    if (!camera) return std::nullopt;

    CameraRay ray = camera->ScreenPointToRay(screenPoint);
    const Transform& plane = root->GetGameObject().GetTransform();
    Vector3 normal = plane.Forward();
    float facing = glm::dot(ray.Direction, normal);
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    float t = glm::dot(plane.Position() - ray.Origin, normal) / facing;
    // Written as a negation so that a NaN t fails as well. t counts in lengths of Direction, which
    // therefore needs no unit length.
    if (!(t >= 0) || !std::isfinite(t)) return std::nullopt;
    Vector3 onPlane = plane.InverseTransformPoint(ray.Origin + ray.Direction * t);
    return rect.CanvasToLocal({onPlane.x, onPlane.y});
}

} // namespace Brackwell::Platform
