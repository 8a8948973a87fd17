// The water's grid mesh, made at run time: (X+1)·(Y+1) vertices one unit
// apart in the object's local xz plane, two triangles per cell, texture
// coordinates spanning 0..1 over the grid, normals and bounds worked out from
// the triangles.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere {

struct WaterGridMesh {
    std::string Name;
    int SizeX = 0;
    int SizeZ = 0;
    std::vector<Platform::Vector3> Vertices;
    std::vector<Platform::Vector2> Uvs;
    std::vector<glm::vec4> Tangents;
    std::vector<Platform::Vector3> Normals;
    std::vector<int> Indices;
    Platform::Vector3 BoundsMin{0.0f};
    Platform::Vector3 BoundsMax{0.0f};

    // Vertex v(x, z) = z·(X+1) + x. Throws ArgumentOutOfRange for a size
    // below 1 along either axis.
    static WaterGridMesh Generate(int sizeX, int sizeZ, std::string name);

    int VertexIndex(int x, int z) const { return z * (SizeX + 1) + x; }
    Platform::Vector3 BoundsCenter() const { return (BoundsMin + BoundsMax) * 0.5f; }
    Platform::Vector3 BoundsSize() const { return BoundsMax - BoundsMin; }
};

} // namespace Brackwell::Dockmere
