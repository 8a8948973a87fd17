#include "platform/render/GameCamera.hpp"

#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

RenderView GameCamera::View() const {
    const Transform& t = GetTransform();
    return RenderView{t.Position(), t.Rotation(), _verticalFovDegrees, _near, _far};
}

} // namespace Brackwell::Platform
