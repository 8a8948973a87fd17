/*
 * Moves and turns an object along a cubic curve whose far end follows an anchor. Create checks the
 * duration, captures the start of the curve in a shared FlightState and hands the tween a getter
 * and a setter over it. Each setter call runs Apply, which refreshes the finish from the anchor,
 * rebuilds the curve and asks RotationAt for the facing.
 */
#include "shell/products/BezierTween.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/CubicBezier.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Products {

using Platform::Quaternion;
using Platform::Vector3;

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// What one flight needs between updates: t, and the anchor's last pose for
// when the anchor is gone.
struct FlightState {
    // Starts at 0 because the tween reads its starting value from here and runs to 1.
    float T = 0;
    Platform::Handle<Platform::GameObject> Target;
    Platform::Handle<Platform::GameObject> Anchor;
    Vector3 StartPosition{0.0f};
    Vector3 StartHandle{0.0f};
    // Kept in the anchor's local space, so the handle swings round as the anchor turns; Finish and
    // FinishHandle hold the world positions last derived from the anchor.
    Vector3 FinishHandleLocal{0.0f};
    Vector3 Finish{0.0f};
    Vector3 FinishHandle{0.0f};

    void ReadAnchor() {
        Platform::GameObject* anchor = Anchor.Get();
        // Returning early leaves Finish and FinishHandle at their last values, which is what lets
        // a flight outlive its anchor.
        if (!anchor) return;
        const Platform::Transform& transform = anchor->GetTransform();
        Finish = transform.Position();
        FinishHandle = transform.TransformPoint(FinishHandleLocal);
    }

    void Apply(float t) {
        // Progress is stored before the target check, so the tween's getter stays correct even
        // when there is no object left to move.
        T = t;
        Platform::GameObject* target = Target.Get();
        if (!target) return;
        ReadAnchor();
        Platform::Transform& transform = target->GetTransform();
        const Platform::CubicBezier curve{StartPosition, StartHandle, FinishHandle, Finish};
        transform.SetPosition(curve.Point(t));
        transform.SetRotation(
            BezierTween::RotationAt(StartPosition, StartHandle, FinishHandle, Finish, t, transform.Rotation()));
    }
};

} // namespace

Quaternion BezierTween::RotationAt(const Vector3& startPosition, const Vector3& startHandle,
                                   const Vector3& finishHandle, const Vector3& finish, float t,
                                   const Quaternion& current) {
    const Platform::CubicBezier curve{startPosition, startHandle, finishHandle, finish};
    const Vector3 tangent = curve.Derivative(t);
    // The inner product is the normal of the plane spanned by the two handle offsets, and the
    // outer one makes up perpendicular to the tangent. With finish offset (-1,0,0), start offset
    // (0,1,0) and tangent (0,1,0), the normal is (0,0,-1) and up is (-1,0,0). Parallel offsets
    // give a zero up.
    const Vector3 up = glm::cross(tangent, glm::cross(finishHandle - finish, startHandle - startPosition));
    // Non-finite control points give non-finite vectors, which no look
    // rotation survives: keep the rotation the target has.
    if (!IsFinite(tangent) || !IsFinite(up)) return current;
    const Quaternion rotation = Platform::Math::LookRotation(tangent, up, current);
    return IsFinite(rotation) ? rotation : current;
}

std::shared_ptr<Platform::Tweener> BezierTween::Create(Platform::Transform& target, Platform::Transform& finishAnchor,
                                                       const Vector3& startPosition, const Vector3& startHandle,
                                                       const Vector3& finishHandleLocalPosition, float duration) {
    // The finite test is needed for NaN, which would pass the comparison with 0. A duration of
    // exactly 0 is accepted.
    if (!std::isfinite(duration) || duration < 0) {
        throw Platform::ArgumentOutOfRange("duration", std::to_string(duration),
                                           "The flight's duration must be a finite number of seconds, not negative");
    }
    auto state = std::make_shared<FlightState>();
    state->Target = Platform::Handle<Platform::GameObject>(target.GetGameObject());
    state->Anchor = Platform::Handle<Platform::GameObject>(finishAnchor.GetGameObject());
    state->StartPosition = startPosition;
    state->StartHandle = startHandle;
    state->FinishHandleLocal = finishHandleLocalPosition;
    // Reads the pose while the anchor is known to exist. Without this, an anchor lost before the
    // first update would leave the finish at the origin.
    state->ReadAnchor();

    // Both lambdas hold the shared state, so it lives as long as the tween keeps them.
    auto tween = Platform::Tweens::To([state] { return state->T; }, [state](float t) { state->Apply(t); }, 1.0f,
                                      duration);
    tween->SetEase(Platform::Ease::Linear).SetTarget(&target).SetLink(target.GetGameObject());
    return tween;
}

} // namespace Brackwell::Dockmere::Products
