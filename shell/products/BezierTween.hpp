// A flight along a cubic Bezier curve toward an anchor that may move: the
// finish point and the finish handle are read from the anchor on every
// update, so the flight still ends where the anchor is when it lands.
#pragma once

#include <memory>

#include "platform/core/Math.hpp"
#include "platform/tween/Tweener.hpp"

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Dockmere::Products {

class BezierTween {
public:
    // A linear tween of t from 0 to 1 over duration seconds, linked to the
    // target's object. Each update places the target on the curve (start
    // position, start handle, the anchor's point finishHandleLocalPosition,
    // the anchor's position) at t and turns it along the curve, with up =
    // tangent x ((finish handle - finish) x (start handle - start)). Where the
    // tangent or that up vanishes the target keeps its rotation. Once the
    // anchor is gone its last pose stays the finish. Throws
    // ArgumentOutOfRange for a negative or non-finite duration.
    static std::shared_ptr<Platform::Tweener> Create(Platform::Transform& target, Platform::Transform& finishAnchor,
                                                     const Platform::Vector3& startPosition,
                                                     const Platform::Vector3& startHandle,
                                                     const Platform::Vector3& finishHandleLocalPosition,
                                                     float duration);

    // The target's rotation on the curve at t, or current where the curve
    // gives no direction there.
    static Platform::Quaternion RotationAt(const Platform::Vector3& startPosition, const Platform::Vector3& startHandle,
                                           const Platform::Vector3& finishHandle, const Platform::Vector3& finish,
                                           float t, const Platform::Quaternion& current);
};

} // namespace Brackwell::Dockmere::Products
