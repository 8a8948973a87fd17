// Per-request camera settings of a focus request. Each value is optional:
// set it with the fluent With... call, read it with the matching TryGet...
#pragma once

#include <optional>

#include "platform/cameras/CameraBlendDefinition.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Cameras {

class CameraTargetingOverrides {
public:
    static CameraTargetingOverrides New() { return {}; }

    // Negative durations: ArgumentOutOfRange ("duration").
    CameraTargetingOverrides& WithBlendDuration(float duration);
    // A missing curve: ArgumentNull ("curve").
    CameraTargetingOverrides& WithBlendEaseCurve(Platform::CameraBlendCurve curve);
    CameraTargetingOverrides& WithFollowOffset(const Platform::Vector3& offset);
    CameraTargetingOverrides& WithLookAtOffset(const Platform::Vector3& offset);
    CameraTargetingOverrides& WithCameraDistance(float distance);
    // World rotation; InvalidOperation when a local rotation is set.
    CameraTargetingOverrides& WithRotation(const Platform::Quaternion& rotation);
    // InvalidOperation when a world rotation is set.
    CameraTargetingOverrides& WithLocalRotation(const Platform::Quaternion& rotation);
    CameraTargetingOverrides& WithOrthographicSize(float size);
    CameraTargetingOverrides& WithFieldOfView(float fieldOfView);

    std::optional<float> TryGetBlendDuration() const { return _blendDuration; }
    std::optional<Platform::CameraBlendCurve> TryGetBlendEaseCurve() const { return _blendEaseCurve; }
    std::optional<Platform::Vector3> TryGetFollowOffset() const { return _followOffset; }
    std::optional<Platform::Vector3> TryGetLookAtOffset() const { return _lookAtOffset; }
    std::optional<float> TryGetCameraDistance() const { return _cameraDistance; }
    std::optional<Platform::Quaternion> TryGetRotation() const { return _rotation; }
    std::optional<Platform::Quaternion> TryGetLocalRotation() const { return _localRotation; }
    std::optional<float> TryGetOrthographicSize() const { return _orthographicSize; }
    std::optional<float> TryGetFieldOfView() const { return _fieldOfView; }

private:
    std::optional<float> _blendDuration;
    std::optional<Platform::CameraBlendCurve> _blendEaseCurve;
    std::optional<Platform::Vector3> _followOffset;
    std::optional<Platform::Vector3> _lookAtOffset;
    std::optional<float> _cameraDistance;
    std::optional<Platform::Quaternion> _rotation;
    std::optional<Platform::Quaternion> _localRotation;
    std::optional<float> _orthographicSize;
    std::optional<float> _fieldOfView;
};

} // namespace Brackwell::Cameras
