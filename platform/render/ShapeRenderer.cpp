#include "platform/render/ShapeRenderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

glm::mat4 ShapeRenderer::MeshToWorldMatrix() const {
    glm::mat4 mesh = glm::scale(glm::translate(glm::mat4(1.0f), _meshOffset), _meshScale);
    return GetTransform().LocalToWorldMatrix() * mesh;
}

} // namespace Brackwell::Platform
