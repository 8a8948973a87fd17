// Vertex data of the unit shapes, generated in code on the CPU. The renderer
// uploads each once; tests can check the geometry without a GL context.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/RenderFrame.hpp"

namespace Brackwell::Frontend {

struct MeshVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
};

// Round shapes come in two tessellations: the full one, and a coarse one for
// shapes that cover few pixels. Boxes and planes are the same at both.
enum class MeshDetail { Full, Low };

struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    static MeshData Build(ShapeKind shape, MeshDetail detail = MeshDetail::Full);
};

} // namespace Brackwell::Frontend
