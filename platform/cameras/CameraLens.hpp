// The optical settings a virtual camera hands to the game camera. A plain
// value: copying a lens copies every setting.
#pragma once

namespace Brackwell::Platform {

struct CameraLens {
    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    // Half the view's height in world units, used by orthographic cameras.
    float OrthographicSize = 5.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    bool Orthographic = false;

    bool operator==(const CameraLens&) const = default;
};

} // namespace Brackwell::Platform
