// A running blend of the brain: from the previous live camera, or from the
// blend that was running when the live camera changed again, to the new live
// camera. Camera poses are re-read every evaluation while a camera is alive;
// a camera that is gone or inactive contributes the pose it last had.
#pragma once

#include <memory>

#include "platform/cameras/CameraBlendDefinition.hpp"
#include "platform/cameras/CameraPose.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class VirtualCamera;

class CameraBlend {
public:
    // From a camera; fromPose stands in while it is gone or inactive (and
    // for good when from is null).
    CameraBlend(VirtualCamera* from, const CameraPose& fromPose, VirtualCamera& to, CameraBlendDefinition definition);
    // From a running blend, which goes on advancing inside this one.
    CameraBlend(std::shared_ptr<CameraBlend> from, VirtualCamera& to, CameraBlendDefinition definition);

    // The camera blended from (for a nested blend: the camera its own blend was heading to).
    VirtualCamera* From() const;
    VirtualCamera* To() const { return _to.Get(); }
    // True when cam is either end of this blend or of any blend nested in it.
    bool Involves(const VirtualCamera& cam) const;

    float Duration() const { return _definition.Time; }
    float Elapsed() const { return _elapsed; }
    bool IsComplete() const { return !(_elapsed < _definition.Time); }
    const CameraBlendDefinition& Definition() const { return _definition; }

    void Advance(float deltaTime);
    // Re-reads the ends and returns the blended pose.
    CameraPose Evaluate();

private:
    Handle<VirtualCamera> _from;
    std::shared_ptr<CameraBlend> _fromBlend;
    Handle<VirtualCamera> _to;
    CameraPose _fromPose;
    CameraPose _toPose;
    CameraBlendDefinition _definition;
    float _elapsed = 0.0f;
};

} // namespace Brackwell::Platform
