// The exact shape tests behind overlaps, the controller's push-out and ray
// casts, over a table of placed shapes that just touch, just miss or turn.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Math.hpp"
#include "platform/physics/ShapeQueries.hpp"

namespace Brackwell::Platform {
namespace {

// Compares the exact shape queries with answers worked out by hand. Box, Ball and Pill turn full
// sizes and heights into the half extents, radii and segments that WorldShape takes. Two tables
// feed Overlap and Raycast, with distances chosen just inside or just outside contact, and the
// last test checks the signed distance and direction of ClosestToSegment.
WorldShape Box(Vector3 c, Vector3 size, Vector3 euler = Vector3(0.0f)) {
    return WorldShape::Box(c, glm::mat3_cast(Math::Euler(euler)), size * 0.5f);
}
WorldShape Ball(Vector3 c, float r) { return WorldShape::Sphere(c, r); }
// Upright capsule: total height h.
WorldShape Pill(Vector3 c, float r, float h) {
    // Distance from the centre to each end sphere's centre. For r = 0.5 and h = 2 it is 0.5, and
    // adding the radius gives back half the height. The height must be at least twice the radius.
    const Vector3 half(0, h / 2 - r, 0);
    return WorldShape::Capsule(c - half, c + half, r);
}

TEST(ShapeQueriesTest, OverlapTable) {
    struct Case {
        const char* Name;
        WorldShape A, B;
        bool Expected;
    };
    // The margins are small on purpose. The turned cube reaches 1.414, so with the other's 1 they
    // meet at 2.3 but not at 2.5. A sphere centre at (1.6, 1.6) is 0.849 from the corner (1, 1),
    // more than its radius of 0.8, while (1.5, 1.5) is 0.707 away. The tall capsule's segment ends
    // at y = 1.5, so a ball at 2.4 is 0.9 away, within the radii's sum of 1.
    const Case cases[] = {
        {"spheres apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
        {"spheres touching", Ball({0, 0, 0}, 1), Ball({1.99f, 0, 0}, 1), true},
        {"boxes side by side", Box({0, 0, 0}, Vector3(2)), Box({2.01f, 0, 0}, Vector3(2)), false},
        {"boxes overlapping", Box({0, 0, 0}, Vector3(2)), Box({1.9f, 1.9f, 0}, Vector3(2)), true},
        // A cube turned 45 degrees reaches sqrt(2) along x.
        {"turned box reaches further", Box({0, 0, 0}, Vector3(2)), Box({2.3f, 0, 0}, Vector3(2), {0, 45, 0}), true},
        {"turned box misses the corner", Box({0, 0, 0}, Vector3(2)), Box({2.5f, 0, 0}, Vector3(2), {0, 45, 0}), false},
        {"edge against edge (cross axis)", Box({0, 0, 0}, Vector3(2), {0, 45, 0}),
         Box({0, 2.5f, 1.3f}, Vector3(2), {45, 0, 0}), false},
        {"sphere at a box corner, outside", Box({0, 0, 0}, Vector3(2)), Ball({1.6f, 1.6f, 0}, 0.8f), false},
        {"sphere at a box corner, inside", Box({0, 0, 0}, Vector3(2)), Ball({1.5f, 1.5f, 0}, 0.8f), true},
        {"sphere inside a box", Box({0, 0, 0}, Vector3(10)), Ball({1, 1, 1}, 0.1f), true},
        {"capsule over a box", Box({0, 0, 0}, Vector3(2)), Pill({0, 2.05f, 0}, 0.5f, 2), false},
        {"capsule standing on a box", Box({0, 0, 0}, Vector3(2)), Pill({0, 1.95f, 0}, 0.5f, 2), true},
        {"capsule beside a turned box", Box({0, 0, 0}, Vector3(2), {0, 45, 0}), Pill({1.9f, 0, 0}, 0.45f, 4), false},
        {"capsule touching a turned box", Box({0, 0, 0}, Vector3(2), {0, 45, 0}), Pill({1.8f, 0, 0}, 0.45f, 4), true},
        {"capsules crossing", Pill({0, 0, 0}, 0.5f, 4), WorldShape::Capsule({-2, 0, 0.9f}, {2, 0, 0.9f}, 0.5f), true},
        {"capsules parallel apart", Pill({0, 0, 0}, 0.5f, 4), Pill({1.01f, 0, 0}, 0.5f, 4), false},
        {"sphere by a capsule's end", Pill({0, 0, 0}, 0.5f, 4), Ball({0, 2.4f, 0}, 0.5f), true},
        {"sphere past a capsule's end", Pill({0, 0, 0}, 0.5f, 4), Ball({0, 3.1f, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeQueries::Overlap(c.A, c.B), c.Expected) << c.Name;
        // The answer must not depend on which shape comes first.
        EXPECT_EQ(ShapeQueries::Overlap(c.B, c.A), c.Expected) << c.Name << " (swapped)";
    }
}

TEST(ShapeQueriesTest, RayTable) {
    struct Case {
        const char* Name;
        WorldShape Shape;
        Vector3 Origin, Direction;
        float Max;
        float Distance; // < 0: no hit
        // A zero vector means the normal is not checked, as for rays that meet a box exactly at an
        // edge, where two faces have equal claim.
        Vector3 Normal;
    };
    // Two rules show here besides the distances: a ray starting inside a shape does not hit it,
    // and a hit exactly at the maximum distance counts. The slanted ray meets the box's near edge
    // at (2, 0, 2), which is 2.828 away. The ray offset by (0.9, 0.9) crosses the sphere's bounds
    // but passes 1.27 from its centre, so it misses.
    const Case cases[] = {
        {"box front face", Box({0, 0, 5}, Vector3(2)), {0, 0, 0}, {0, 0, 1}, 100, 4, {0, 0, -1}},
        {"box out of range", Box({0, 0, 5}, Vector3(2)), {0, 0, 0}, {0, 0, 1}, 3.9f, -1, {}},
        {"box behind", Box({0, 0, -5}, Vector3(2)), {0, 0, 0}, {0, 0, 1}, 100, -1, {}},
        {"box from inside", Box({0, 0, 0}, Vector3(2)), {0, 0, 0}, {0, 0, 1}, 100, -1, {}},
        {"box top from above", Box({0, 0, 0}, Vector3(2)), {0.5f, 10, 0.5f}, {0, -1, 0}, 100, 9, {0, 1, 0}},
        {"turned box corner", Box({0, 0, 5}, Vector3(2), {0, 45, 0}), {0, 0, 0}, {0, 0, 1}, 100,
         5 - std::sqrt(2.0f), {}},
        {"sphere", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, 4, {0, 0, -1}},
        {"sphere missed", Ball({0, 2, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, -1, {}},
        {"capsule side", Pill({0, 0, 5}, 1, 4), {0, 0.5f, 0}, {0, 0, 1}, 100, 4, {0, 0, -1}},
        {"capsule end cap from above", Pill({0, 0, 0}, 1, 4), {0, 10, 0}, {0, -1, 0}, 100, 8, {0, 1, 0}},
        {"capsule from inside", Pill({0, 0, 0}, 1, 4), {0, 0, 0}, {1, 0, 0}, 100, -1, {}},
        // Rays at the edge of a shape's bounds still get the exact answer.
        {"box grazed along its top face", Box({0, 0, 5}, Vector3(2)), {0, 1, 0}, {0, 0, 1}, 100, 4, {0, 0, -1}},
        {"sphere hit right at the reach", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4, 4, {0, 0, -1}},
        {"sphere far down the ray", Ball({0, 0, 1000}, 1), {0, 0, 0}, {0, 0, 1}, 2000, 999, {0, 0, -1}},
        {"sphere bounds crossed at a corner", Ball({0, 0, 5}, 1), {0.9f, 0.9f, 0}, {0, 0, 1}, 100, -1, {}},
        {"box bounds passed by", Box({0, 3, 5}, Vector3(2)), {0, 0, 0}, {0, 0, 1}, 100, -1, {}},
        {"slanted ray into a box", Box({3, 0, 3}, Vector3(2)), {0, 0, 0}, glm::normalize(Vector3(1, 0, 1)), 100,
         2 * std::sqrt(2.0f), {}},
    };
    for (const Case& c : cases) {
        auto hit = ShapeQueries::Raycast(c.Shape, c.Origin, c.Direction, c.Max);
        if (c.Distance < 0) {
            EXPECT_FALSE(hit.has_value()) << c.Name;
            // There is no hit to look into, so the checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.Name;
        EXPECT_NEAR(hit->Distance, c.Distance, 1e-4f) << c.Name;
        if (glm::length(c.Normal) > 0) {
            EXPECT_NEAR(glm::distance(hit->Normal, c.Normal), 0.0f, 1e-4f) << c.Name;
        }
    }
}

TEST(ShapeQueriesTest, SegmentContactGivesTheWayOut) {
    // A capsule segment reaching 0.2 into the top of a box is pushed up.
    const auto inside = ShapeQueries::ClosestToSegment(Box({0, 0, 0}, Vector3(2)), {0, 0.8f, 0}, {0, 2, 0});
    // The separation is signed: the segment's lower end at 0.8 lies below the top face at 1,
    // giving 0.8 - 1 = -0.2.
    EXPECT_NEAR(inside.Separation, -0.2f, 1e-3f);
    EXPECT_NEAR(inside.Normal.y, 1.0f, 1e-4f);
    // Beside a sphere: the distance to its surface, pointing away from it.
    const auto beside = ShapeQueries::ClosestToSegment(Ball({0, 0, 0}, 1), {3, -1, 0}, {3, 1, 0});
    // The nearest point of the segment is (3, 0, 0), so 3 - 1 = 2. The segment is taken as a bare
    // line; no capsule radius is subtracted.
    EXPECT_NEAR(beside.Separation, 2.0f, 1e-4f);
    EXPECT_NEAR(beside.Normal.x, 1.0f, 1e-4f);
}

} // namespace
} // namespace Brackwell::Platform
