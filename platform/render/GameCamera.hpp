// Marks the object whose transform is the game camera, with its lens. Whatever
// moves the camera (the camera brain, a test) moves this object.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/render/RenderView.hpp"

namespace Brackwell::Platform {

class FieldReader;

class GameCamera : public ComponentBase<GameCamera> {
public:
    float VerticalFovDegrees() const { return _verticalFovDegrees; }
    void SetVerticalFovDegrees(float degrees) { _verticalFovDegrees = degrees; }
    float Near() const { return _near; }
    void SetNear(float distance) { _near = distance; }
    float Far() const { return _far; }
    void SetFar(float distance) { _far = distance; }

    // The object's world pose with this lens.
    RenderView View() const;

    // "VerticalFov" (degrees, 0 to 180 exclusive), "Near" (above 0), "Far" (beyond Near).
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(FieldReader& reader) const;

private:
    float _verticalFovDegrees = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

} // namespace Brackwell::Platform
