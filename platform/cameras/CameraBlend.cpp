/*
 * Computes the pose between two cameras, where the starting side may itself be a blend still in
 * motion. Advance moves the clocks and Evaluate then reads the ends, storing each pose so that it
 * can stand in once its camera is gone or inactive.
 */
#include "platform/cameras/CameraBlend.hpp"

#include <utility>

#include "platform/cameras/VirtualCamera.hpp"

namespace Brackwell::Platform {

CameraBlend::CameraBlend(VirtualCamera* from, const CameraPose& fromPose, VirtualCamera& to,
                         CameraBlendDefinition definition)
    : _from(from), _to(to), _fromPose(fromPose), _toPose(to.State()), _definition(std::move(definition)) {}

CameraBlend::CameraBlend(std::shared_ptr<CameraBlend> from, VirtualCamera& to, CameraBlendDefinition definition)
    : _fromBlend(std::move(from)), _to(to), _toPose(to.State()), _definition(std::move(definition)) {
    // Reads the member, because the parameter was moved from in the initialiser list.
    _fromPose = _fromBlend ? _fromBlend->Evaluate() : _toPose;
}

VirtualCamera* CameraBlend::From() const { return _fromBlend ? _fromBlend->To() : _from.Get(); }

bool CameraBlend::Involves(const VirtualCamera& cam) const {
    if (_to.Get() == &cam || _from.Get() == &cam) return true;
    return _fromBlend && _fromBlend->Involves(cam);
}

void CameraBlend::Advance(float deltaTime) {
    // Zero or negative time leaves the clock as it is, so a manual update does not move the blend.
    if (deltaTime > 0.0f) _elapsed += deltaTime;
    if (_fromBlend) {
        _fromBlend->Advance(deltaTime);
        if (_fromBlend->IsComplete()) {
            // A finished inner blend rests on its target camera from now on.
            _fromPose = _fromBlend->Evaluate();
            _from = Handle<VirtualCamera>(_fromBlend->To());
            _fromBlend.reset();
        }
    }
}

CameraPose CameraBlend::Evaluate() {
    if (_fromBlend) {
        _fromPose = _fromBlend->Evaluate();
    } else if (VirtualCamera* from = _from.Get(); from && from->IsActiveAndEnabled()) {
        _fromPose = from->State();
    }
    if (VirtualCamera* to = _to.Get(); to && to->IsActiveAndEnabled()) _toPose = to->State();
    // With Time 2 and 0.5 seconds elapsed, t is 0.25; a duration of 0 goes straight to the end,
    // without a division.
    float t = _definition.Time > 0.0f ? _elapsed / _definition.Time : 1.0f;
    return CameraPose::Lerp(_fromPose, _toPose, _definition.Evaluate(t));
}

} // namespace Brackwell::Platform
