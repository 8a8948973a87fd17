/*
 * Curve evaluation works in local space on the parameter t, while distances are measured in world
 * space through a cached table. Length and TAtDistance call Refresh first, which rebuilds the
 * table when _dirty is set or the world matrix differs from the one it was built with. Code that
 * changes the points or the mode must therefore set _dirty.
 */
#include "platform/spline/Spline.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, Spline, "Spline");

namespace {
// Samples per segment of a curve; a polyline is exact with one.
constexpr int CurveSamples = 24;
}

std::string_view EnumName(SplineMode mode) {
    switch (mode) {
        case SplineMode::Polyline: return "Polyline";
        case SplineMode::CatmullRom: return "CatmullRom";
    }
    return {};
}

template <class V>
void Spline::Fields(V& v) {
    v.Field("Points", _points).Field("Mode", _mode);
    // The visitor gets direct access to the points and mode, bypassing the setters, so the table
    // is marked stale here.
    _dirty = true;
}

DOCKMERE_FIELDS(Spline);

void Spline::SetPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    _dirty = true;
}

void Spline::SetMode(SplineMode mode) {
    _mode = mode;
    _dirty = true;
}

Vector3 Spline::LocalPosition(float t) const {
    if (_points.empty()) return Vector3(0.0f);
    const int segments = static_cast<int>(_points.size()) - 1;
    if (segments == 0) return _points.front();
    const float scaled = Math::Clamp01(t) * static_cast<float>(segments);
    // The cap keeps t = 1 inside the last segment. With four points there are 3 segments: t = 0.5
    // scales to 1.5, giving i = 1 and u = 0.5, while t = 1 gives i = 2 and u = 1, the last point.
    const int i = std::min(static_cast<int>(scaled), segments - 1);
    const float u = scaled - static_cast<float>(i);
    const Vector3& p1 = _points[static_cast<std::size_t>(i)];
    const Vector3& p2 = _points[static_cast<std::size_t>(i + 1)];
    if (_mode == SplineMode::Polyline) return p1 + (p2 - p1) * u;
    // The ends mirror their neighbour, so the curve leaves straight toward it.
    const Vector3 p0 = i > 0 ? _points[static_cast<std::size_t>(i - 1)] : p1 * 2.0f - p2;
    const Vector3 p3 = i + 2 <= segments ? _points[static_cast<std::size_t>(i + 2)] : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments meet at the control
    // points. With only two points both outer points are mirrored, the higher terms cancel and the
    // result is a straight line.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void Spline::Refresh() const {
    const glm::mat4 matrix = GetTransform().LocalToWorldMatrix();
    if (!_dirty && matrix == _tableMatrix) return;
    _dirty = false;
    _tableMatrix = matrix;
    _distances.clear();
    _params.clear();
    const int segments = static_cast<int>(_points.size()) - 1;
    // Fewer than two points leave both tables empty, which Length and TAtDistance read as no
    // length.
    if (segments < 1) return;
    const int perSegment = _mode == SplineMode::Polyline ? 1 : CurveSamples;
    const int samples = segments * perSegment;
    Vector3 previous = Vector3(matrix * glm::vec4(LocalPosition(0.0f), 1.0f));
    float total = 0;
    _distances.push_back(0);
    _params.push_back(0);
    for (int k = 1; k <= samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        const Vector3 p = Vector3(matrix * glm::vec4(LocalPosition(t), 1.0f));
        total += glm::distance(previous, p);
        previous = p;
        _distances.push_back(total);
        _params.push_back(t);
    }
}

float Spline::Length() const {
    Refresh();
    return _distances.empty() ? 0.0f : _distances.back();
}

float Spline::TAtDistance(float distance) const {
    Refresh();
    if (_distances.empty() || _distances.back() <= 0) return 0.0f;
    const float d = Math::Clamp(distance, 0.0f, _distances.back());
    // The clamp guarantees an entry not below d. For an unscaled polyline with points at x = 0, 2
    // and 8, the distances are 0, 2, 8 and the parameters 0, 0.5, 1; distance 5 lands on i = 2
    // with f = 0.5, giving t = 0.75.
    auto it = std::lower_bound(_distances.begin(), _distances.end(), d);
    if (it == _distances.begin()) return 0.0f;
    const auto i = static_cast<std::size_t>(it - _distances.begin());
    const float d0 = _distances[i - 1];
    const float d1 = _distances[i];
    const float f = d1 > d0 ? (d - d0) / (d1 - d0) : 0.0f;
    return Math::Clamp01(_params[i - 1] + (_params[i] - _params[i - 1]) * f);
}

Vector3 Spline::Position(float t) const {
    if (_points.empty()) return GetTransform().Position();
    return GetTransform().TransformPoint(LocalPosition(t));
}

Quaternion Spline::Rotation(float t) const {
    const Quaternion fallback = GetTransform().Rotation();
    if (Length() <= 0) return fallback;
    const float tc = Math::Clamp01(t);
    const float h = 1e-3f;
    // The tangent is a difference across a small span around t. At either end the span is cut to
    // one side, so t = 0 compares the positions at 0 and 0.001.
    const float a = std::max(0.0f, tc - h);
    const float b = std::min(1.0f, tc + h);
    Vector3 tangent = Position(b) - Position(a);
    if (glm::length(tangent) <= 1e-7f) return fallback;
    return Math::LookRotation(glm::normalize(tangent), Math::Up, fallback);
}

} // namespace Brackwell::Platform
