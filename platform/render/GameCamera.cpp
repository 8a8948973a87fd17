#include "platform/render/GameCamera.hpp"

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, GameCamera, "GameCamera");

template <class V>
void GameCamera::Fields(V& v) {
    v.Field("VerticalFov", _verticalFovDegrees, FieldRule::Above(0))
        .Field("Near", _near, FieldRule::Above(0))
        .Field("Far", _far, FieldRule::Above(0));
}

void GameCamera::CheckFields(FieldReader& reader) const {
    if (_verticalFovDegrees >= 180.0f) {
        reader.Fail(reader.FieldPath("VerticalFov"), std::to_string(_verticalFovDegrees) + " is not below 180 degrees");
    }
    // A far plane at or before the near one leaves nothing to draw.
    if (_far <= _near) reader.Fail(reader.FieldPath("Far"), std::to_string(_far) + " is not beyond Near");
}

DOCKMERE_FIELDS(GameCamera);

RenderView GameCamera::View() const {
    const Transform& t = GetTransform();
    return RenderView{t.Position(), t.Rotation(), _verticalFovDegrees, _near, _far};
}

} // namespace Brackwell::Platform
