// The 2D layout of a UI element inside its parent's rect: anchors (fractions
// of the parent rect), a pivot (fraction of the own rect), the pivot's offset
// from the anchors and a size. With both anchors at one point Size is the
// rect's size; with spread anchors the rect spans that part of the parent and
// Size is added to the span. An element's local space has its origin at the
// pivot, in unscaled units; the object's transform scale (x, y) scales it into
// the parent's. Rotation is not part of UI layout.
//
// Screen space is in pixels from the bottom-left corner, y up. A root canvas
// that covers the screen maps its own space straight onto the screen; a
// world-space canvas is a plane placed by its object's transform.
#pragma once

#include <optional>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/UiRect.hpp"

namespace Brackwell::Platform {

class Canvas;
class IEventCamera;

class RectTransform : public ComponentBase<RectTransform> {
public:
    const Vector2& Size() const { return _size; }
    void SetSize(const Vector2& size) { _size = size; }
    const Vector2& AnchorMin() const { return _anchorMin; }
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot) { _pivot = pivot; }
    const Vector2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) { _anchoredPosition = position; }

    // The rect transform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The outermost canvas over this element (itself included), or null when
    // it is on no canvas.
    Canvas* RootCanvas() const;

    // Width and height: the screen for a root canvas covering it, otherwise
    // the anchors' span of the parent rect plus Size.
    Vector2 RectSize() const;
    // The rect in its own local space.
    UiRect LocalRect() const;

    // Local point to the root canvas's space and back; null off any canvas or
    // through a zero scale.
    std::optional<Vector2> LocalToCanvas(const Vector2& local) const;
    std::optional<Vector2> CanvasToLocal(const Vector2& canvasPoint) const;
    // The rect on screen, for elements of a canvas that covers the screen.
    std::optional<UiRect> ScreenRect() const;

    // The screen point as a point in rect's local space. Canvases covering
    // the screen need no camera. A world-space canvas needs one: the point's
    // ray is met with the canvas plane, and a ray parallel to the plane or
    // meeting it behind the camera gives null.
    static std::optional<Vector2> ScreenToLocal(const RectTransform& rect, const Vector2& screenPoint,
                                                const IEventCamera* camera);

private:
    // local point -> root canvas space: Origin + Scale * local.
    struct Placement {
        Vector2 Origin{0.0f, 0.0f};
        Vector2 Scale{1.0f, 1.0f};
    };
    std::optional<Placement> CanvasPlacement() const;
    // A root canvas covering the screen, when this element is one.
    const Canvas* ScreenCanvasOfOwn() const;

    Vector2 _size{100.0f, 100.0f};
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
};

} // namespace Brackwell::Platform
