/*
 * Turns a shape and a detail level into an indexed triangle list with one normal per vertex. Build
 * picks the tessellation, then calls the generator for the shape: box and plane are put together
 * from AddQuad, sphere and capsule share StretchedSphere, and the cylinder has its own. Each
 * generator fills a fresh mesh and returns it, so no state outlives a call.
 */
#include "frontend/MeshData.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Brackwell::Frontend {

// Triangles wind counter-clockwise seen from outside ((b - a) x (c - a) points
// along the outward normal), so the renderer can cull back faces.
namespace {

// Segments round the Y axis and rings from pole to pole, per detail level.
struct Tessellation {
    int Segments;
    int Rings;
};

// Rings must stay even: StretchedSphere halves it, and with 7 its last row would be 6, leaving a
// hole at the lower pole.
Tessellation TessellationOf(MeshDetail detail) {
    return detail == MeshDetail::Low ? Tessellation{10, 6} : Tessellation{24, 12};
}

// Corners go round the face counter-clockwise seen from the side n points to; the quad is split
// along a-c. Corners are never shared between quads, so each face keeps its own flat normal.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    auto base = static_cast<std::uint32_t>(mesh.Vertices.size());
    for (auto p : {a, b, c, d}) {
        mesh.Vertices.push_back({p, n});
    }
    mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n{0.0f};
            n[axis] = sign;
            glm::vec3 u{0.0f}, v{0.0f};
            // Taking the axes in cyclic order makes u x v point along the positive axis, for
            // example Z x X = Y when axis is 1.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            glm::vec3 c = n * h;
            if (sign > 0) {
                AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
            } else {
                // Here the normal is opposite to u x v, so the second and fourth corners swap to
                // keep the winding outward.
                AddQuad(m, c - u - v, c - u + v, c + u + v, c + u - v, n);
            }
        }
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m;
}

// A sphere of radius 0.5 whose two halves are pulled apart along Y by
// `stretch`: 0 gives the sphere, 0.5 the capsule of height 2.
MeshData StretchedSphere(float stretch, Tessellation t) {
    const int Segments = t.Segments, Rings = t.Rings;
    MeshData m;
    const float r = 0.5f;
    // Rings + 1 rows per hemisphere; the equator row repeats so the halves can
    // sit apart with the side wall between them.
    for (int half = 0; half < 2; ++half) {
        float offset = half == 0 ? stretch : -stretch;
        for (int ring = 0; ring <= Rings / 2; ++ring) {
            // With 6 rings the upper half takes rows 0 to 3 and the lower half 3 to 6.
            int row = half == 0 ? ring : ring + Rings / 2;
            float phi = glm::pi<float>() * float(row) / float(Rings);
            // The last column repeats the first, so the index loop can use s + 1 without wrapping.
            for (int s = 0; s <= Segments; ++s) {
                float theta = glm::two_pi<float>() * float(s) / float(Segments);
                glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
                m.Vertices.push_back({n * r + glm::vec3{0, offset, 0}, n});
            }
        }
    }
    const int rowCount = 2 * (Rings / 2 + 1);
    const int stride = Segments + 1;
    for (int row = 0; row + 1 < rowCount; ++row) {
        for (int s = 0; s < Segments; ++s) {
            auto a = static_cast<std::uint32_t>(row * stride + s);
            auto b = a + 1;
            auto c = a + static_cast<std::uint32_t>(stride);
            auto d = c + 1;
            // The strip between the two equator rows is the capsule's side wall; at stretch 0 it
            // has no area and draws nothing.
            m.Indices.insert(m.Indices.end(), {a, b, c, b, d, c});
        }
    }
    return m;
}

MeshData Cylinder(Tessellation t) {
    const int Segments = t.Segments;
    MeshData m;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s <= Segments; ++s) {
        float theta = glm::two_pi<float>() * float(s) / float(Segments);
        glm::vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
        m.Vertices.push_back({n * r + glm::vec3{0, h, 0}, n});
        m.Vertices.push_back({n * r - glm::vec3{0, h, 0}, n});
    }
    for (int s = 0; s < Segments; ++s) {
        // Side vertices alternate top and bottom, so segment s starts at 2 * s and a + 2 is the
        // next top one.
        auto a = static_cast<std::uint32_t>(2 * s);
        m.Indices.insert(m.Indices.end(), {a, a + 2, a + 1, a + 2, a + 3, a + 1});
    }
    for (float sign : {1.0f, -1.0f}) {
        // Caps need their own rim vertices, as their normals point along Y while the side's point
        // outwards. The rim starts at centre + 1.
        auto centre = static_cast<std::uint32_t>(m.Vertices.size());
        glm::vec3 n{0, sign, 0};
        m.Vertices.push_back({n * h, n});
        for (int s = 0; s <= Segments; ++s) {
            float theta = glm::two_pi<float>() * float(s) / float(Segments);
            m.Vertices.push_back({glm::vec3{std::cos(theta) * r, sign * h, std::sin(theta) * r}, n});
        }
        for (int s = 0; s < Segments; ++s) {
            auto a = centre + 1 + static_cast<std::uint32_t>(s);
            if (sign > 0) {
                m.Indices.insert(m.Indices.end(), {centre, a + 1, a});
            } else {
                m.Indices.insert(m.Indices.end(), {centre, a, a + 1});
            }
        }
    }
    return m;
}

} // namespace

MeshData MeshData::Build(ShapeKind shape, MeshDetail detail) {
    const Tessellation t = TessellationOf(detail);
    switch (shape) {
    case ShapeKind::Box:
        return Box();
    case ShapeKind::Sphere:
        return StretchedSphere(0.0f, t);
    case ShapeKind::Capsule:
        return StretchedSphere(0.5f, t);
    case ShapeKind::Cylinder:
        return Cylinder(t);
    case ShapeKind::Plane:
        return Plane();
    }
    // Reached only by a value outside the enum.
    return Box();
}

} // namespace Brackwell::Frontend
