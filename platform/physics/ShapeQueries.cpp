#include "platform/physics/ShapeQueries.hpp"

#include <algorithm>
#include <cmath>

namespace Brackwell::Platform::ShapeQueries {

namespace {

constexpr float Epsilon = 1e-6f;

bool IsRound(const WorldShape& s) { return s.Kind != ShapeKind::Box; }

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= Epsilon * Epsilon) return a;
    const float t = Math::Clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points c1 on [p1, q1] and c2 on [p2, q2].
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= Epsilon && e <= Epsilon) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= Epsilon) {
        t = Math::Clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= Epsilon) {
            s = Math::Clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > Epsilon ? Math::Clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Math::Clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = Math::Clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Signed distance from p to the box surface and the outward direction there.
float BoxSignedDistance(const WorldShape& box, const Vector3& p, Vector3* normal) {
    const Vector3 local = glm::transpose(box.Axes) * (p - box.Center);
    const Vector3 h = box.HalfExtents;
    const Vector3 q = glm::abs(local) - h;
    if (q.x > 0 || q.y > 0 || q.z > 0) {
        const Vector3 outside = local - glm::clamp(local, -h, h);
        const float d = glm::length(outside);
        if (normal) *normal = d > Epsilon ? box.Axes * (outside / d) : box.Axes[1];
        return d;
    }
    // Inside: the nearest face is the way out.
    int axis = 0;
    if (q.y > q[axis]) axis = 1;
    if (q.z > q[axis]) axis = 2;
    if (normal) *normal = box.Axes[axis] * (local[axis] < 0 ? -1.0f : 1.0f);
    return q[axis];
}

// The signed distance to a convex set is convex along a segment, so a
// ternary search finds its minimum. An end whose distance already grows
// into the segment is that minimum (the distance's normal there is a
// subgradient of the convex function), which settles the usual case of an
// upright capsule standing on or beside a box at one evaluation.
float SegmentBoxSignedDistance(const WorldShape& box, const Vector3& a, const Vector3& b, Vector3* normal) {
    const Vector3 ab = b - a;
    if (glm::dot(ab, ab) <= Epsilon * Epsilon) return BoxSignedDistance(box, a, normal);
    for (const bool atA : {true, false}) {
        Vector3 endNormal;
        const float d = BoxSignedDistance(box, atA ? a : b, &endNormal);
        // Touching the surface from outside, the normal is no gradient.
        if (d >= 0 && d <= Epsilon) continue;
        if (atA ? glm::dot(endNormal, ab) >= 0 : glm::dot(endNormal, ab) <= 0) {
            if (normal) *normal = endNormal;
            return d;
        }
    }
    float lo = 0;
    float hi = 1;
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        const float m1 = lo + (hi - lo) / 3;
        const float m2 = hi - (hi - lo) / 3;
        if (BoxSignedDistance(box, a + ab * m1, nullptr) <= BoxSignedDistance(box, a + ab * m2, nullptr)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return BoxSignedDistance(box, a + ab * ((lo + hi) / 2), normal);
}

// Whether a segment comes within radius of the box: the segment is taken into
// the box's frame once, then a golden-section search over its parameter
// (the distance is convex along it) stops as soon as a point is near enough.
bool SegmentNearBox(const WorldShape& box, const Vector3& a, const Vector3& b, float radius) {
    const glm::mat3 inv = glm::transpose(box.Axes);
    const Vector3 la = inv * (a - box.Center);
    const Vector3 lab = inv * (b - a);
    const Vector3 h = box.HalfExtents;
    const float r2 = radius * radius;
    auto dist2 = [&](float t) {
        const Vector3 p = la + lab * t;
        const Vector3 d = p - glm::clamp(p, -h, h);
        return glm::dot(d, d);
    };
    if (dist2(0) <= r2 || dist2(1) <= r2) return true;
    if (glm::dot(lab, lab) <= Epsilon * Epsilon) return false;
    constexpr float InvPhi = 0.6180339887f;
    float lo = 0;
    float hi = 1;
    float x1 = hi - InvPhi * (hi - lo);
    float x2 = lo + InvPhi * (hi - lo);
    float f1 = dist2(x1);
    float f2 = dist2(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 <= r2 || f2 <= r2) return true;
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - InvPhi * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + InvPhi * (hi - lo);
            f2 = dist2(x2);
        }
    }
    return f1 <= r2 || f2 <= r2;
}

// Separating-axis test of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.Axes[i], b.Axes[j]);
            absR[i][j] = std::abs(r[i][j]) + Epsilon;
        }
    }
    const Vector3 d = b.Center - a.Center;
    const float t[3] = {glm::dot(d, a.Axes[0]), glm::dot(d, a.Axes[1]), glm::dot(d, a.Axes[2])};
    const Vector3& ea = a.HalfExtents;
    const Vector3& eb = b.HalfExtents;
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Smallest t >= 0 where the ray enters the sphere, when it starts outside.
std::optional<float> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float radius) {
    const Vector3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - radius * radius;
    if (cc > 0 && b > 0) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    return std::max(t, 0.0f);
}

std::optional<RayHit> RayCapsule(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance) {
    const Vector3 pa = ClosestOnSegment(o, s.SegmentA, s.SegmentB);
    if (glm::dot(o - pa, o - pa) < s.Radius * s.Radius) return std::nullopt;
    float best = maxDistance;
    bool found = false;
    auto consider = [&](float t) {
        if (t >= 0 && t <= best) {
            best = t;
            found = true;
        }
    };
    if (auto t = RaySphere(o, d, s.SegmentA, s.Radius)) consider(*t);
    if (auto t = RaySphere(o, d, s.SegmentB, s.Radius)) consider(*t);
    const Vector3 axis = s.SegmentB - s.SegmentA;
    const float len = glm::length(axis);
    if (len > Epsilon) {
        const Vector3 u = axis / len;
        // The ray and the offset from A with their parts along the axis removed.
        const Vector3 m = o - s.SegmentA;
        const Vector3 dp = d - u * glm::dot(d, u);
        const Vector3 mp = m - u * glm::dot(m, u);
        const float a = glm::dot(dp, dp);
        if (a > Epsilon) {
            const float b = glm::dot(mp, dp);
            const float c = glm::dot(mp, mp) - s.Radius * s.Radius;
            const float disc = b * b - a * c;
            if (disc >= 0) {
                const float t = (-b - std::sqrt(disc)) / a;
                const float along = glm::dot(m + d * t, u);
                if (along >= 0 && along <= len) consider(t);
            }
        }
    }
    if (!found) return std::nullopt;
    const Vector3 p = o + d * best;
    const Vector3 n = p - ClosestOnSegment(p, s.SegmentA, s.SegmentB);
    const float nl = glm::length(n);
    return RayHit{best, nl > Epsilon ? n / nl : -d};
}

std::optional<RayHit> RayBox(const WorldShape& box, const Vector3& o, const Vector3& d, float maxDistance) {
    const glm::mat3 inv = glm::transpose(box.Axes);
    const Vector3 lo = inv * (o - box.Center);
    const Vector3 ld = inv * d;
    const Vector3 h = box.HalfExtents;
    if (std::abs(lo.x) < h.x && std::abs(lo.y) < h.y && std::abs(lo.z) < h.z) return std::nullopt;
    float tmin = -1e30f;
    float tmax = 1e30f;
    int hitAxis = -1;
    float hitSign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < Epsilon) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - lo[i]) / ld[i];
        float t2 = (h[i] - lo[i]) / ld[i];
        // Entering through the -h face faces along -axis.
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        tmax = std::min(tmax, t2);
    }
    if (hitAxis < 0 || tmin > tmax || tmin < 0 || tmin > maxDistance) return std::nullopt;
    return RayHit{tmin, box.Axes[hitAxis] * hitSign};
}

// Whether the ray's stretch [0, maxDistance] surely passes by the shape's
// bounds. The bounds are grown by a margin far above rounding, so a ray the
// exact test would hit is never turned away; unclear cases (NaN) are kept.
bool MissesBounds(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance) {
    float tNear = 0.0f;
    float tFar = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float margin =
            1e-3f * (1.0f + std::max(std::abs(s.BoundsMin[i]), std::abs(s.BoundsMax[i])) + std::abs(o[i]));
        const float lo = s.BoundsMin[i] - margin;
        const float hi = s.BoundsMax[i] + margin;
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return true;
            continue;
        }
        float t1 = (lo - o[i]) / d[i];
        float t2 = (hi - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) tNear = t1;
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return true;
    }
    return false;
}

} // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (IsRound(a) && IsRound(b)) {
        Vector3 c1, c2;
        ClosestSegmentSegment(a.SegmentA, a.SegmentB, b.SegmentA, b.SegmentB, c1, c2);
        const float r = a.Radius + b.Radius;
        return glm::dot(c1 - c2, c1 - c2) <= r * r;
    }
    if (!IsRound(a) && !IsRound(b)) return BoxBox(a, b);
    const WorldShape& box = IsRound(a) ? b : a;
    const WorldShape& round = IsRound(a) ? a : b;
    return SegmentNearBox(box, round.SegmentA, round.SegmentB, round.Radius);
}

SegmentContact ClosestToSegment(const WorldShape& shape, const Vector3& a, const Vector3& b) {
    SegmentContact contact;
    if (shape.Kind == ShapeKind::Box) {
        contact.Separation = SegmentBoxSignedDistance(shape, a, b, &contact.Normal);
        return contact;
    }
    Vector3 onQuery, onShape;
    ClosestSegmentSegment(a, b, shape.SegmentA, shape.SegmentB, onQuery, onShape);
    const Vector3 diff = onQuery - onShape;
    const float d = glm::length(diff);
    contact.Separation = d - shape.Radius;
    contact.Normal = d > Epsilon ? diff / d : Math::Up;
    return contact;
}

std::optional<RayHit> Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                              float maxDistance) {
    // Most shapes lie well off a ray: one slab test against the bounds
    // answers those before the exact test.
    if (MissesBounds(shape, origin, direction, maxDistance)) return std::nullopt;
    std::optional<RayHit> hit;
    switch (shape.Kind) {
    case ShapeKind::Box: hit = RayBox(shape, origin, direction, maxDistance); break;
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: hit = RayCapsule(shape, origin, direction, maxDistance); break;
    }
    if (hit && hit->Distance > maxDistance) return std::nullopt;
    return hit;
}

} // namespace Brackwell::Platform::ShapeQueries
