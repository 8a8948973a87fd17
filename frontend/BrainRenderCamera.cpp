#include "frontend/BrainRenderCamera.hpp"

#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/Engine.hpp"

namespace Brackwell::Frontend {

using namespace Brackwell::Platform;

RenderView BrainRenderCamera::CurrentView() const {
    // A brain with nothing to show has only its initial pose, which would put
    // the view at the origin; the scene's own camera is the better picture.
    const CameraBrain* brain = _engine->FindFirstObjectOfType<CameraBrain>();
    if (!brain || !brain->IsActiveAndEnabled() || (!brain->ActiveVirtualCamera() && !brain->IsBlending())) {
        return _fallback.CurrentView();
    }
    const CameraPose& pose = brain->OutputPose();
    RenderView view;
    view.Position = pose.Position;
    view.Rotation = pose.Rotation;
    view.VerticalFovDegrees = pose.Lens.FieldOfView;
    view.Near = pose.Lens.NearClipPlane;
    view.Far = pose.Lens.FarClipPlane;
    return view;
}

} // namespace Brackwell::Frontend
