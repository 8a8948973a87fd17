/*
 * Combines the object's current transform with the stored lens into a fresh RenderView on each
 * call.
 */
#include "platform/render/CameraPose.hpp"

#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

RenderView CameraPose::View() const {
    const Transform& t = GetTransform();
    return RenderView{t.Position(), t.Rotation(), _verticalFovDegrees, _near, _far};
}

} // namespace Brackwell::Platform
