/*
 * Mixes two camera poses by a weight, as the camera blends need for their output.
 */
#include "platform/cameras/CameraPose.hpp"

namespace Brackwell::Platform {

CameraPose CameraPose::Lerp(const CameraPose& from, const CameraPose& to, float t) {
    // Weights outside 0 to 1 give one of the end poses, never a point beyond it.
    t = Math::Clamp01(t);
    CameraPose out = to;
    out.Position = from.Position + (to.Position - from.Position) * t;
    out.Rotation = Math::Slerp(from.Rotation, to.Rotation, t);
    // From 60 to 40 degrees at t = 0.25 the result is 55.
    out.Lens.FieldOfView = from.Lens.FieldOfView + (to.Lens.FieldOfView - from.Lens.FieldOfView) * t;
    out.Lens.OrthographicSize =
        from.Lens.OrthographicSize + (to.Lens.OrthographicSize - from.Lens.OrthographicSize) * t;
    out.Lens.NearClipPlane = from.Lens.NearClipPlane + (to.Lens.NearClipPlane - from.Lens.NearClipPlane) * t;
    out.Lens.FarClipPlane = from.Lens.FarClipPlane + (to.Lens.FarClipPlane - from.Lens.FarClipPlane) * t;
    // A projection switch cannot be blended; it flips halfway.
    out.Lens.Orthographic = t < 0.5f ? from.Lens.Orthographic : to.Lens.Orthographic;
    return out;
}

} // namespace Brackwell::Platform
