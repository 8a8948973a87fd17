// Splines as queues and movers use them: distances along the curve, world
// positions and the facing along it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/spline/Spline.hpp"

using namespace Brackwell::Platform;

namespace {

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        object = &engine.CreateObject("Path");
    }
    Spline& Make(std::vector<Vector3> points, SplineMode mode) {
        return object->AddComponent<Spline>(std::move(points), mode);
    }

    Engine engine;
    GameObject* object = nullptr;
};

TEST_F(SplineTest, APolylineMapsDistancesExactlyAndClamps) {
    Spline& s = Make({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, SplineMode::Polyline);
    EXPECT_FLOAT_EQ(s.Length(), 8.0f);
    struct Case {
        float Distance;
        Vector3 Position;
    };
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{2, {0, 0, 2}}, Case{4, {0, 0, 4}}, Case{6, {2, 0, 4}},
                          Case{8, {4, 0, 4}}, Case{-3, {0, 0, 0}}, Case{30, {4, 0, 4}}}) {
        SCOPED_TRACE(c.Distance);
        const float t = s.TAtDistance(c.Distance);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
        const Vector3 p = s.Position(t);
        EXPECT_NEAR(glm::distance(p, c.Position), 0.0f, 1e-4f);
    }
    // Facing along the path: forward first along +Z, then along +X.
    EXPECT_NEAR(glm::distance(s.Rotation(s.TAtDistance(1)) * Math::Forward, Math::Forward), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(s.Rotation(s.TAtDistance(7)) * Math::Forward, Math::Right), 0.0f, 1e-4f);
}

TEST_F(SplineTest, TheObjectsTransformPlacesAndScalesTheCurve) {
    object->GetTransform().SetPosition({10, 0, 0});
    object->GetTransform().SetLocalScale({2, 2, 2});
    object->GetTransform().SetRotation(Math::Euler(0, 90, 0));
    Spline& s = Make({{0, 0, 0}, {0, 0, 3}}, SplineMode::Polyline);
    EXPECT_FLOAT_EQ(s.Length(), 6.0f);
    EXPECT_NEAR(glm::distance(s.Position(1.0f), Vector3(16, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(s.Rotation(0.5f) * Math::Forward, Math::Right), 0.0f, 1e-4f);
    // Moving the object afterwards moves the curve with it.
    object->GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_FLOAT_EQ(s.Length(), 3.0f);
}

TEST_F(SplineTest, ACatmullRomCurvePassesItsPointsAndIsEvenlyMeasured) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 3}, {5, 0, 3}, {6, 0, 0}};
    Spline& s = Make(points, SplineMode::CatmullRom);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(glm::distance(s.Position(static_cast<float>(i) / 3.0f), points[i]), 0.0f, 1e-4f);
    }
    float chords = 0;
    for (std::size_t i = 1; i < points.size(); ++i) chords += glm::distance(points[i - 1], points[i]);
    EXPECT_GT(s.Length(), chords) << "the curve bends between its points";
    EXPECT_LT(s.Length(), chords * 1.3f);
    // Equal distances give equal steps along the curve.
    const int steps = 40;
    const float step = s.Length() / steps;
    Vector3 previous = s.Position(s.TAtDistance(0));
    for (int k = 1; k <= steps; ++k) {
        const Vector3 p = s.Position(s.TAtDistance(step * static_cast<float>(k)));
        EXPECT_NEAR(glm::distance(previous, p), step, step * 0.02f) << "step " << k;
        previous = p;
    }
}

TEST_F(SplineTest, ASplineOfNoLengthStaysAtItsStartAndTakesTheObjectsRotation) {
    object->GetTransform().SetRotation(Math::Euler(0, 45, 0));
    for (auto points : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 0, 1}}, std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}}}) {
        SCOPED_TRACE(points.size());
        Spline s(points, SplineMode::CatmullRom);
        Spline& added = object->AddComponent<Spline>(s);
        EXPECT_EQ(added.Length(), 0.0f);
        EXPECT_EQ(added.TAtDistance(5.0f), 0.0f);
        EXPECT_LT(Math::Angle(added.Rotation(0.5f), Math::Euler(0, 45, 0)), 0.01f);
        engine.DestroyComponent(added);
        engine.Step(1.0 / 30);
    }
}

} // namespace
