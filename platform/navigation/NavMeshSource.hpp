// Geometry a navigation surface builds its mesh from: a box or a triangle
// mesh in the object's local space. Walkable geometry becomes floor where its
// faces are flat enough; non-walkable geometry only blocks (a wall, a crate).
// Only sources on active objects count, at the moment their surface builds.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

enum class NavMeshSourceShape { Box, Mesh };
std::string_view EnumName(NavMeshSourceShape shape);

class FieldReader;

class NavMeshSource : public ComponentBase<NavMeshSource> {
public:
    NavMeshSource() = default;
    // A box of the given local size around a local centre.
    NavMeshSource(const Vector3& center, const Vector3& size, bool walkable = true)
        : _center(center), _size(size), _walkable(walkable) {}

    NavMeshSourceShape Shape() const { return _shape; }
    const Vector3& Center() const { return _center; }
    const Vector3& Size() const { return _size; }
    bool Walkable() const { return _walkable; }
    void SetWalkable(bool walkable) { _walkable = walkable; }
    void SetBox(const Vector3& center, const Vector3& size);
    // Local vertices and triangle indices (three per triangle). Throws
    // ArgumentOutOfRange for an index outside the vertices or a count that is
    // not a multiple of three.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

    // The world-space triangles, three points each, appended to out.
    void AppendWorldTriangles(std::vector<Vector3>& out) const;

    // "Shape", "Center", "Size", "Vertices", "Indices", "Walkable".
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(FieldReader& reader) const;

private:
    NavMeshSourceShape _shape = NavMeshSourceShape::Box;
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
    std::vector<Vector3> _vertices;
    std::vector<int> _indices;
    bool _walkable = true;
};

} // namespace Brackwell::Platform
