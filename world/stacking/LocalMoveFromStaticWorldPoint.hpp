// The arc move of a flying item: a tween of a transform's local position to a
// local end point, starting from a point fixed in the world. The start is
// converted into the current parent's space at every update, so it stays put
// in the world while the carrier (and the slot with it) moves, and the item
// still lands exactly on its end point. x and z follow the tween's own ease;
// y rises to RaiseHeight above the higher end during the first RaiseT of the
// time and falls to the end over the rest.
#pragma once

#include <memory>

#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tweener.hpp"
#include "world/stacking/Vector3Extension.hpp"

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Dockmere::ItemsStacking {

struct LocalMoveFromStaticWorldPointOptions {
    Platform::Vector3 FromWorldPoint{0.0f};
    float RaiseT = 0.5f;
    float RaiseHeight = 0.0f;
    Platform::Ease RaiseEase = Platform::Ease::OutQuad;
    Platform::Ease FallEase = Platform::Ease::OutQuad;
    AxisConstraint Axes = AxisConstraint::None;
};

class LocalMoveFromStaticWorldPoint {
public:
    // Target: the transform. Throws ArgumentOutOfRange for a RaiseT outside (0, 1).
    static std::shared_ptr<Platform::Tweener> Create(Platform::Transform& transform, const Platform::Vector3& endValue,
                                                     const LocalMoveFromStaticWorldPointOptions& options,
                                                     float duration);
};

} // namespace Brackwell::Dockmere::ItemsStacking
