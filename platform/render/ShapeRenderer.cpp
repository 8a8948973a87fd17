/*
 * Lists the shape's content fields, places its mesh in the world and keeps the component in the
 * engine's shape list while it is enabled. The matrix is rebuilt on each call from the current
 * transform, offset and scale.
 */
#include "platform/render/ShapeRenderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.hpp"
#include "platform/render/RenderColor.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, ShapeRenderer, "ShapeRenderer");

std::string_view EnumName(RenderShape shape) {
    switch (shape) {
        case RenderShape::Box: return "Box";
        case RenderShape::Sphere: return "Sphere";
        case RenderShape::Capsule: return "Capsule";
        case RenderShape::Cylinder: return "Cylinder";
        case RenderShape::Plane: return "Plane";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

template <class V>
void ShapeRenderer::Fields(V& v) {
    // The visitor sees a Color copy, which is stored back as a vector once the fields are done.
    Color colour = ToColor(_colour);
    v.Field("Shape", _shape).Field("Color", colour).Field("MeshOffset", _meshOffset).Field("MeshScale", _meshScale);
    _colour = ToVec4(colour);
}

DOCKMERE_FIELDS(ShapeRenderer);

glm::mat4 ShapeRenderer::MeshToWorldMatrix() const {
    // The scale acts on the mesh before the offset, so the offset is not scaled by it: a Box with
    // scale 2 and offset 1 in Y spans 0 to 2, standing on its object's origin.
    glm::mat4 mesh = glm::scale(glm::translate(glm::mat4(1.0f), _meshOffset), _meshScale);
    return GetTransform().LocalToWorldMatrix() * mesh;
}

void ShapeRenderer::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Shapes().Add(*this);
}

void ShapeRenderer::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Shapes().Remove(*this);
}

} // namespace Brackwell::Platform
