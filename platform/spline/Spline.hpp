// A path through local control points, drawn as a polyline or as a
// Catmull-Rom curve through every point, measured by an arc-length table so
// callers place things by distance along it (queue places, movers). The
// parameter t runs from 0 at the first point to 1 at the last, each segment
// taking an equal share.
#pragma once

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

enum class SplineMode { Polyline, CatmullRom };
std::string_view EnumName(SplineMode mode);

class Spline : public ComponentBase<Spline> {
public:
    Spline() = default;
    Spline(std::vector<Vector3> points, SplineMode mode) : _points(std::move(points)), _mode(mode) {}

    const std::vector<Vector3>& Points() const { return _points; }
    void SetPoints(std::vector<Vector3> points);
    SplineMode Mode() const { return _mode; }
    void SetMode(SplineMode mode);

    // World-space length.
    float Length() const;
    // The parameter at distance d from the start, d clamped to [0, Length];
    // 0 for a spline of no length.
    float TAtDistance(float distance) const;
    // World position at t (clamped to [0, 1]).
    Vector3 Position(float t) const;
    // The look rotation of the world tangent at t, with world up; the
    // object's rotation where there is no tangent.
    Quaternion Rotation(float t) const;

    // "Points", "Mode".
    template <class V>
    void Fields(V& v);

private:
    Vector3 LocalPosition(float t) const;
    // Rebuilt when the points or the object's world matrix changed.
    void Refresh() const;

    std::vector<Vector3> _points;
    SplineMode _mode = SplineMode::Polyline;

    mutable bool _dirty = true;
    mutable glm::mat4 _tableMatrix{0.0f};
    mutable std::vector<float> _distances; // world distance at each sample
    mutable std::vector<float> _params;    // t at each sample
};

} // namespace Brackwell::Platform
