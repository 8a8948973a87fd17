/*
 * Keeps at most one entry per living camera and lays its blend settings over the default blend.
 * Removal also sweeps out entries whose camera has died. A blend depends on the camera it goes to,
 * not on the one it leaves.
 */
#include "foundation/camera/BlendOverrideStorage.hpp"

#include <algorithm>

namespace Brackwell::Cameras {

void BlendOverrideStorage::Register(Platform::VirtualCamera& camera, const CameraTargetingOverrides& overrides) {
    // Without this a second registration would leave the old entry in front, and Find, which
    // returns the first match, would keep answering with it.
    Remove(camera);
    _overridesByCamera.push_back({Platform::Handle<Platform::VirtualCamera>(camera), overrides});
}

void BlendOverrideStorage::Remove(const Platform::VirtualCamera& camera) {
    std::erase_if(_overridesByCamera, [&camera](const Entry& e) {
        return !e.Camera.IsAlive() || e.Camera.Get() == &camera;
    });
}

// The result points into the vector, so use it before the next Register or Remove.
const CameraTargetingOverrides* BlendOverrideStorage::Find(const Platform::VirtualCamera& camera) const {
    for (const auto& entry : _overridesByCamera) {
        if (entry.Camera.Get() == &camera) return &entry.Overrides;
    }
    return nullptr;
}

Platform::CameraBlendDefinition BlendOverrideStorage::GetBlend(const Platform::VirtualCamera*,
                                                               const Platform::VirtualCamera& to,
                                                               const Platform::CameraBlendDefinition& defaultBlend) const {
    Platform::CameraBlendDefinition blend = defaultBlend;
    const CameraTargetingOverrides* overrides = Find(to);
    if (!overrides) return blend;
    // Duration and curve apply independently: a default of 2 s with an override of 0.5 s and no
    // curve gives 0.5 s in the default's style.
    if (auto duration = overrides->TryGetBlendDuration()) blend.Time = *duration;
    if (auto curve = overrides->TryGetBlendEaseCurve()) {
        blend.Style = Platform::CameraBlendStyle::Custom;
        blend.CustomCurve = std::move(*curve);
    }
    return blend;
}

} // namespace Brackwell::Cameras
