/*
 * Collects optional camera settings through chained calls, each storing one value and returning
 * the same object. A value that was not set stays empty, so a reader can tell it from a zero.
 * Calls that check their input throw before storing, which leaves the earlier settings intact.
 */
#include "foundation/camera/CameraTargetingOverrides.hpp"

#include <fmt/format.h>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Cameras {

using Platform::ArgumentNull;
using Platform::ArgumentOutOfRange;
using Platform::InvalidOperation;

// Zero is accepted and counts as set, so it replaces the default blend time, while an unset
// duration keeps it.
CameraTargetingOverrides& CameraTargetingOverrides::WithBlendDuration(float duration) {
    // NaN is refused too: it would never count as elapsed.
    if (!(duration >= 0.0f)) throw ArgumentOutOfRange("duration", fmt::format("{}", duration), "Only non-negative values.");
    _blendDuration = duration;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithBlendEaseCurve(Platform::CameraBlendCurve curve) {
    // Refused here because GetBlend switches to the custom style for any curve that is set, and an
    // empty one would leave that style nothing to follow.
    if (!curve) throw ArgumentNull("curve");
    _blendEaseCurve = std::move(curve);
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithFollowOffset(const Platform::Vector3& offset) {
    _followOffset = offset;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithLookAtOffset(const Platform::Vector3& offset) {
    _lookAtOffset = offset;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithCameraDistance(float distance) {
    _cameraDistance = distance;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithRotation(const Platform::Quaternion& rotation) {
    // Only the other kind of rotation blocks the call; setting the world rotation again replaces
    // the earlier one.
    if (_localRotation) throw InvalidOperation("_localRotation is already set.");
    _rotation = rotation;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithLocalRotation(const Platform::Quaternion& rotation) {
    // The same exclusion from the other side. No With call clears a rotation, so the first one set
    // decides the kind.
    if (_rotation) throw InvalidOperation("_rotation is already set.");
    _localRotation = rotation;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithOrthographicSize(float size) {
    _orthographicSize = size;
    return *this;
}

CameraTargetingOverrides& CameraTargetingOverrides::WithFieldOfView(float fieldOfView) {
    _fieldOfView = fieldOfView;
    return *this;
}

} // namespace Brackwell::Cameras
