/*
 * Holds a box or a triangle mesh in local space and hands it out as world-space triangles. Mesh
 * data is checked by CheckMesh() on both ways in, SetMesh() and field reading, so
 * AppendWorldTriangles() uses the indices without a range check of its own.
 */
#include "platform/navigation/NavMeshSource.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, NavMeshSource, "NavMeshSource");

std::string_view EnumName(NavMeshSourceShape shape) {
    switch (shape) {
        case NavMeshSourceShape::Box: return "Box";
        case NavMeshSourceShape::Mesh: return "Mesh";
    }
    return {};
}

namespace {
void CheckMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) {
        throw ArgumentOutOfRange("indices", std::to_string(indices.size()), "Triangle indices come in threes");
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            throw ArgumentOutOfRange("indices", std::to_string(index), "Not an index of the mesh's vertices");
        }
    }
}
} // namespace

template <class V>
void NavMeshSource::Fields(V& v) {
    v.Field("Shape", _shape)
        .Field("Center", _center)
        .Field("Size", _size)
        .Field("Vertices", _vertices)
        .Field("Indices", _indices, FieldRule::AtLeast(0))
        .Field("Walkable", _walkable);
}

void NavMeshSource::CheckFields(FieldReader& reader) const {
    try {
        CheckMesh(_vertices, _indices);
    } catch (const std::exception& e) {
        // Turns the exception into a read failure tied to the Indices field.
        reader.Fail(reader.FieldPath("Indices"), e.what());
    }
}

DOCKMERE_FIELDS(NavMeshSource);

void NavMeshSource::SetBox(const Vector3& center, const Vector3& size) {
    _shape = NavMeshSourceShape::Box;
    _center = center;
    _size = size;
}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // Checked before anything is assigned, so a throw leaves the old shape in place.
    CheckMesh(vertices, indices);
    _shape = NavMeshSourceShape::Mesh;
    _vertices = std::move(vertices);
    _indices = std::move(indices);
}

void NavMeshSource::AppendWorldTriangles(std::vector<Vector3>& out) const {
    // The transform is read at the moment of the call; later moves do not reach triangles already
    // handed out.
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    auto world = [&](const Vector3& local) { return Vector3(toWorld * glm::vec4(local, 1.0f)); };
    if (_shape == NavMeshSourceShape::Mesh) {
        for (int index : _indices) out.push_back(world(_vertices[static_cast<std::size_t>(index)]));
        return;
    }
    const Vector3 h = _size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 (binary 101) lies at +x,
        // -y, +z.
        c[i] = world(_center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    }
    // Six faces, two triangles each.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        // The quad 0, 1, 3, 2 becomes triangles 0, 1, 3 and 0, 3, 2; the box gives 36 points in
        // all.
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) out.push_back(c[k]);
    }
}

} // namespace Brackwell::Platform
