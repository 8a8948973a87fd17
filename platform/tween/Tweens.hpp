// The tween factories and bulk controls. Every factory starts the tween on
// the current engine's runner; configure it in the same call. Transform tweens
// have the transform as target and die with its object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.hpp"
#include "platform/tween/IAlphaTarget.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweener.hpp"

namespace Brackwell::Platform {

class Transform;

enum class RotateMode {
    // The shortest way to the end rotation.
    Fast,
    // Each Euler angle from its start to its end value, so whole turns count.
    FastBeyond360,
};

class Tweens {
public:
    // A float read through getter and written through setter.
    static std::shared_ptr<Tweener> To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                       float duration);
    // The same for an alpha behind a getter and a setter (until the widget
    // implements IAlphaTarget).
    static std::shared_ptr<Tweener> Alpha(std::function<float()> getter, std::function<void(float)> setter,
                                          float endValue, float duration);
    static std::shared_ptr<Tweener> Fade(IAlphaTarget& target, float endValue, float duration);

    static std::shared_ptr<Tweener> Move(Transform& transform, const Vector3& endValue, float duration);
    static std::shared_ptr<Tweener> MoveX(Transform& transform, float endValue, float duration);
    static std::shared_ptr<Tweener> MoveY(Transform& transform, float endValue, float duration);
    static std::shared_ptr<Tweener> MoveZ(Transform& transform, float endValue, float duration);
    static std::shared_ptr<Tweener> LocalMove(Transform& transform, const Vector3& endValue, float duration);
    static std::shared_ptr<Tweener> LocalMoveX(Transform& transform, float endValue, float duration);
    static std::shared_ptr<Tweener> LocalMoveY(Transform& transform, float endValue, float duration);
    static std::shared_ptr<Tweener> LocalMoveZ(Transform& transform, float endValue, float duration);

    // Relative: the end is the start turned further by endValue.
    static std::shared_ptr<Tweener> Rotate(Transform& transform, const Quaternion& endValue, float duration);
    static std::shared_ptr<Tweener> LocalRotate(Transform& transform, const Quaternion& endValue, float duration);
    static std::shared_ptr<Tweener> Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                                           RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<Tweener> LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                                                RotateMode mode = RotateMode::Fast);

    static std::shared_ptr<Tweener> Scale(Transform& transform, const Vector3& endValue, float duration);
    static std::shared_ptr<Tweener> Scale(Transform& transform, float endValue, float duration);
    // One out-and-back offset from the start value, ending exactly at it.
    static std::shared_ptr<Tweener> PunchScale(Transform& transform, const Vector3& punch, float duration);
    static std::shared_ptr<Tweener> PunchPosition(Transform& transform, const Vector3& punch, float duration);
    // Random offsets of the local position, `vibrato` per second, fading out
    // and ending exactly at the start; the seed makes it repeatable.
    static std::shared_ptr<Tweener> ShakePosition(Transform& transform, float duration, float strength,
                                                  int vibrato = 10, std::uint32_t seed = 0);

    // A custom evaluator: begin captures what it needs at the first update,
    // apply runs on every update with the position in the cycle (use
    // Tweener::EasedAt for the tween's own ease), alive may end it early.
    static std::shared_ptr<Tweener> Custom(float duration, Tweener::BeginFn begin, Tweener::ApplyFn apply,
                                           Tweener::AliveFn alive = nullptr, const void* target = nullptr);

    static std::shared_ptr<Sequence> MakeSequence();
    // An endless badge bounce on the object: `count` punches of its scale by
    // `punch`, each `duration` long with `ease`, then a pause of `interval`;
    // paused while the object is disabled and resumed when it is enabled.
    static std::shared_ptr<Sequence> PunchScaleLoop(GameObject& object, const Vector3& punch, float duration, int count,
                                                    float interval, Ease ease);

    static int Kill(const void* target, bool complete = false);
    static int KillById(const TweenId& id, bool complete = false);
    static bool IsTweening(const void* target);
};

} // namespace Brackwell::Platform
