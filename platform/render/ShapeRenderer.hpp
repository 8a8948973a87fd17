// Makes a scene object visible as one of the simple shapes, in a colour. The
// mesh follows the object's transform, optionally moved and scaled locally so
// a shape can sit on its object's origin rather than around it.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/render/RenderRegistry.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

// Unit shapes centred on the origin. Box: 1 x 1 x 1. Sphere: diameter 1.
// Capsule and Cylinder: diameter 1, height 2 along Y. Plane: 1 x 1 in XZ,
// facing +Y.
enum class RenderShape { Box, Sphere, Capsule, Cylinder, Plane };
std::string_view EnumName(RenderShape shape);

class ShapeRenderer : public ComponentBase<ShapeRenderer> {
public:
    ShapeRenderer() = default;
    explicit ShapeRenderer(RenderShape shape, glm::vec4 colour = {1.0f, 1.0f, 1.0f, 1.0f})
        : _shape(shape), _colour(colour) {}

    RenderShape Shape() const { return _shape; }
    void SetShape(RenderShape shape) { _shape = shape; }
    // RGBA in 0..1; alpha below 1 is drawn see-through, 0 not at all.
    const glm::vec4& Colour() const { return _colour; }
    void SetColour(const glm::vec4& colour) { _colour = colour; }

    // Where the mesh sits relative to the object, in the object's local space.
    const Vector3& MeshOffset() const { return _meshOffset; }
    void SetMeshOffset(const Vector3& offset) { _meshOffset = offset; }
    const Vector3& MeshScale() const { return _meshScale; }
    void SetMeshScale(const Vector3& scale) { _meshScale = scale; }

    // Object to world, then the mesh's own offset and scale.
    glm::mat4 MeshToWorldMatrix() const;

    // "Shape", "Color", "MeshOffset", "MeshScale".
    template <class V>
    void Fields(V& v);

    // Joins the engine's render list while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    RenderListSlot& RenderSlot() { return _renderSlot; }

private:
    RenderListSlot _renderSlot;
    RenderShape _shape = RenderShape::Box;
    glm::vec4 _colour{1.0f, 1.0f, 1.0f, 1.0f};
    Vector3 _meshOffset{0.0f};
    Vector3 _meshScale{1.0f};
};

} // namespace Brackwell::Platform
