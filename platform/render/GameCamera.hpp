// Marks the object whose transform is the game camera, with its lens. Whatever
// moves the camera (the camera brain, a test) moves this object.
//
// It is also the camera pointers see the world through: a screen point
// becomes a ray from the near plane of the same perspective the front end
// draws with (vertical field of view, the screen's width over height as
// aspect), and a world point becomes a screen point. Screen points are in
// pixels from the bottom-left corner of a screen of ScreenSize, which the
// window keeps in step with its size; headless runs keep the default, the
// same portrait screen the screen-covering canvases start with.
#pragma once

#include <optional>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/RenderView.hpp"
#include "platform/ui/IEventCamera.hpp"

namespace Brackwell::Platform {

class Engine;
class FieldReader;

class GameCamera : public ComponentBase<GameCamera>, public IEventCamera {
public:
    float VerticalFovDegrees() const { return _verticalFovDegrees; }
    void SetVerticalFovDegrees(float degrees) { _verticalFovDegrees = degrees; }
    float Near() const { return _near; }
    void SetNear(float distance) { _near = distance; }
    float Far() const { return _far; }
    void SetFar(float distance) { _far = distance; }

    // The object's world pose with this lens.
    RenderView View() const;

    // The first active and enabled game camera of the loaded scenes, then of
    // the kept objects: the one the world is drawn from. Null when none is.
    static GameCamera* Main(Engine& engine);

    const Vector2& ScreenSize() const { return _screenSize; }
    // Throws ArgumentOutOfRange for a non-positive or non-finite size.
    void SetScreenSize(const Vector2& size);

    CameraRay ScreenPointToRay(const Vector2& screenPoint) const override;
    // Null for a point at or behind the camera's plane, which has no place on screen.
    std::optional<Vector2> WorldToScreenPoint(const Vector3& world) const;

    // The same for any view on a screen of that size.
    static CameraRay ScreenPointToRay(const RenderView& view, const Vector2& screenSize, const Vector2& screenPoint);
    static std::optional<Vector2> WorldToScreenPoint(const RenderView& view, const Vector2& screenSize,
                                                     const Vector3& world);

    // "VerticalFov" (degrees, 0 to 180 exclusive), "Near" (above 0), "Far" (beyond Near).
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(FieldReader& reader) const;

private:
    float _verticalFovDegrees = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Vector2 _screenSize{1080.0f, 1920.0f};
};

} // namespace Brackwell::Platform
