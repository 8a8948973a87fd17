/*
 * Builds a flat grid in one pass over vertices and one over cells, then derives normals and bounds
 * from the result. The order matters: the cell loop relies on vertices stored row by row along x,
 * and the normals need the finished indices.
 */
#include "world/environment/WaterGridMesh.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere {

using Platform::Vector2;
using Platform::Vector3;

WaterGridMesh WaterGridMesh::Generate(int sizeX, int sizeZ, std::string name) {
    // Both sizes must be positive because they divide the texture coordinates below.
    if (sizeX < 1) throw Platform::ArgumentOutOfRange("sizeX", std::to_string(sizeX), "Must be at least 1");
    if (sizeZ < 1) throw Platform::ArgumentOutOfRange("sizeZ", std::to_string(sizeZ), "Must be at least 1");
    WaterGridMesh mesh;
    mesh.Name = std::move(name);
    // Set before the cell loop, since VertexIndex reads SizeX as its row length.
    mesh.SizeX = sizeX;
    mesh.SizeZ = sizeZ;
    const std::size_t count = static_cast<std::size_t>(sizeX + 1) * static_cast<std::size_t>(sizeZ + 1);
    mesh.Vertices.reserve(count);
    mesh.Uvs.reserve(count);
    mesh.Tangents.assign(count, glm::vec4(1.0f, 0.0f, 0.0f, -1.0f));
    for (int z = 0; z <= sizeZ; ++z) {
        for (int x = 0; x <= sizeX; ++x) {
            mesh.Vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
            mesh.Uvs.emplace_back(static_cast<float>(x) / sizeX, static_cast<float>(z) / sizeZ);
        }
    }
    mesh.Indices.reserve(static_cast<std::size_t>(6) * sizeX * sizeZ);
    for (int z = 0; z < sizeZ; ++z) {
        for (int x = 0; x < sizeX; ++x) {
            const int a = mesh.VertexIndex(x, z);
            const int b = mesh.VertexIndex(x, z + 1);
            const int c = mesh.VertexIndex(x + 1, z);
            const int d = mesh.VertexIndex(x + 1, z + 1);
            // For a 2 by 1 grid, cell (1, 0) has a=1, b=4, c=2, d=5 and adds 1,4,2 and 2,4,5. This
            // winding makes the cross products below point to +y; swapping two corners would turn
            // the normals down.
            mesh.Indices.insert(mesh.Indices.end(), {a, b, c, c, b, d});
        }
    }

    // Area-weighted face normals summed per vertex, so a displaced grid
    // would shade as the flat one does today.
    mesh.Normals.assign(count, Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const int i0 = mesh.Indices[i], i1 = mesh.Indices[i + 1], i2 = mesh.Indices[i + 2];
        // Left unnormalized, the cross product is twice the triangle's area long, which gives the
        // weighting.
        const Vector3 n = glm::cross(mesh.Vertices[i1] - mesh.Vertices[i0], mesh.Vertices[i2] - mesh.Vertices[i0]);
        mesh.Normals[i0] += n;
        mesh.Normals[i1] += n;
        mesh.Normals[i2] += n;
    }
    for (auto& n : mesh.Normals) {
        const float length = glm::length(n);
        // A zero sum has no direction, so it falls back to straight up instead of dividing by
        // zero.
        n = length > 0 ? n / length : Vector3(0, 1, 0);
    }

    // Starts from a real vertex, which the size checks guarantee exists, so the origin is not
    // pulled in artificially.
    mesh.BoundsMin = mesh.BoundsMax = mesh.Vertices.front();
    for (const auto& v : mesh.Vertices) {
        mesh.BoundsMin = glm::min(mesh.BoundsMin, v);
        mesh.BoundsMax = glm::max(mesh.BoundsMax, v);
    }
    return mesh;
}

} // namespace Brackwell::Dockmere
