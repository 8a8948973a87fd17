/*
 * Builds the mesh of each shape and checks its geometry without a graphics context. One
 * parameterised test takes a shape with its expected bounds and verifies that indices come in
 * threes and stay in range, that the vertices fill the bounds exactly, and that normals and
 * triangle winding face outward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/MeshData.hpp"

namespace Brackwell::Frontend {
namespace {

struct ShapeCase {
    const char* Name;
    ShapeKind Shape;
    glm::vec3 Min;
    glm::vec3 Max;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.Name; }

class MeshDataTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshDataTest, FillsTheUnitBoundsWithValidTriangles) {
    const auto& c = GetParam();
    auto mesh = MeshData::Build(c.Shape);
    ASSERT_FALSE(mesh.Vertices.empty());
    ASSERT_FALSE(mesh.Indices.empty());
    EXPECT_EQ(mesh.Indices.size() % 3, 0u);
    for (auto i : mesh.Indices) {
        ASSERT_LT(i, mesh.Vertices.size());
    }
    // Starts from an inverted box, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.Vertices) {
        lo = glm::min(lo, v.Position);
        hi = glm::max(hi, v.Position);
        ASSERT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f) << "normals must be unit length";
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], c.Min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], c.Max[axis], 1e-4f) << "axis " << axis;
    }
    // Each normal points away from the shape's core (its centre, or the
    // centre line of the long shapes), so lighting is not inverted.
    bool tall = c.Shape == ShapeKind::Capsule || c.Shape == ShapeKind::Cylinder;
    for (const auto& v : mesh.Vertices) {
        // For the tall shapes the core is the segment from y -0.5 to 0.5: a vertex at the top, y
        // 1, clamps to 0.5 and gives an outward vector of 0,0.5,0. A plane's vertices lie at y 0,
        // where that difference would be at right angles to the normal, so up is used instead.
        glm::vec3 core{0.0f, tall ? std::clamp(v.Position.y, -0.5f, 0.5f) : 0.0f, 0.0f};
        glm::vec3 outward = c.Shape == ShapeKind::Plane ? glm::vec3{0, 1, 0} : v.Position - core;
        ASSERT_GT(glm::dot(outward, v.Normal), 0.0f)
            << "inward normal at " << v.Position.x << "," << v.Position.y << "," << v.Position.z;
    }
    // Back faces are culled, so a triangle wound the wrong way is a hole.
    for (std::size_t t = 0; t < mesh.Indices.size(); t += 3) {
        const auto& a = mesh.Vertices[mesh.Indices[t]];
        const auto& b = mesh.Vertices[mesh.Indices[t + 1]];
        const auto& c3 = mesh.Vertices[mesh.Indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and must
        // agree with the summed vertex normals.
        glm::vec3 face = glm::cross(b.Position - a.Position, c3.Position - a.Position);
        if (glm::length(face) < 1e-7f) {
            continue;  // the sphere's poles and seam give zero-area triangles
        }
        ASSERT_GT(glm::dot(face, a.Normal + b.Normal + c3.Normal), 0.0f)
            << "triangle " << t / 3 << " is wound inward";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshDataTest,
    testing::Values(ShapeCase{"Box", ShapeKind::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
                    ShapeCase{"Sphere", ShapeKind::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                    ShapeCase{"Capsule", ShapeKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                    ShapeCase{"Cylinder", ShapeKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                    ShapeCase{"Plane", ShapeKind::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace Brackwell::Frontend
