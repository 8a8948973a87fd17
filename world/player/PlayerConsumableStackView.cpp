/*
 * Tweens the slots of a carried stack in answer to two separate signals. Update compares the
 * present move direction with the last one that counted as a turn, and gives the slots new targets
 * on a turn or on the first frame of standing still. A push event, subscribed in OnEnable and
 * dropped in OnDisable, starts the puff. Resting places come from the shape, and the sway is an
 * offset from them.
 */
#include "world/player/PlayerConsumableStackView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

using Platform::Vector3;

DOCKMERE_REGISTER(Component, PlayerConsumableStackView, "PlayerConsumableStackView");

template <class V>
void PlayerConsumableStackView::Fields(V& v) {
    // The times and the turn angle may not be negative. The multipliers have no such rule, and
    // making just one of them negative pushes the slots ahead of the player instead of behind.
    v.Required("Motion", _motion)
        .Required("Stack", _stack)
        .Required("Shape", _shape)
        .Required("Animation", _animation)
        .Field("MoveInTime", _moveInTime, Platform::FieldRule::AtLeast(0))
        .Field("MoveInMultiplier", _moveInMultiplier)
        .Field("MoveInRotationMultiplier", _moveInRotationMultiplier)
        .Field("RotationIn", _rotationIn)
        .Field("MoveOutTime", _moveOutTime, Platform::FieldRule::AtLeast(0))
        .Field("MoveOutRotationTime", _moveOutRotationTime, Platform::FieldRule::AtLeast(0))
        .Field("MinDirectionChangeAngle", _minDirectionChangeAngle, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(PlayerConsumableStackView);

void PlayerConsumableStackView::Construct(Platform::Resolver& resolver) {
    Construct(resolver.TryResolve<::Brackwell::Brinewisp::Vfx::VfxService>());
}

void PlayerConsumableStackView::OnEnable() {
    // Dropping an earlier subscription first keeps a repeated enable from answering one push
    // twice.
    _onPush.Dispose();
    if (auto* stack = _stack.Get()) _onPush = stack->OnPushAsObservable().Subscribe([this](const Platform::Unit&) { OnPushed(); });
}

void PlayerConsumableStackView::OnPushed() {
    auto* stack = _stack.Get();
    auto* animation = _animation.Get();
    if (!stack || !animation || !_vfxService) return;
    const auto& slots = stack->Slots();
    if (slots.size() <= 1) return;
    auto* playlist = _vfxService->Playlist();
    if (!playlist || !playlist->PlayerStackAddItemPuff) return;
    // The anchor is the slot below the newest: index 1 of 3 slots. A single item gets no puff, and
    // the size check above also keeps size - 2 from wrapping round in unsigned arithmetic.
    Platform::Transform& anchor = slots[slots.size() - 2].Transform();
    Platform::Forget(_vfxService->PlayOnceAsync(playlist->PlayerStackAddItemPuff, anchor, animation->PushDuration()));
}

float PlayerConsumableStackView::AngleDegrees(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A zero vector has no direction, so it yields 0 degrees; with a positive threshold, coming to
    // a halt is therefore not a turn.
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can carry the cosine slightly past 1, where acos would return NaN.
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

void PlayerConsumableStackView::Update() {
    auto* stack = _stack.Get();
    auto* motion = _motion.Get();
    auto* shape = _shape.Get();
    // Leaving here also keeps _isStopSequence as it was, so a halt made during compaction still
    // gets its spring-back on the first frame afterwards.
    if (!stack || !motion || !shape || stack->IsCompactionRunning()) return;

    Vector3 d = motion->GetMoveDirection();
    if (glm::length(d) > 0) d = glm::normalize(d);
    const bool stopped = glm::length(d) <= 0.001f;
    const float a = std::abs(AngleDegrees(_playerMoveDirection, d));
    const bool turned = a >= _minDirectionChangeAngle;
    // The reference changes only on a turn, so a gentle curve adds up: at 2 degrees per frame and
    // a threshold of 3, the second frame measures 4 and counts.
    if (turned) _playerMoveDirection = d;

    const auto& slots = stack->Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ItemsStacking::ItemsStackSlot& slot = slots[i];
        if (!slot.IsAlive()) continue;
        const Vector3 c = shape->CalculateTargetSlotLocalPosition(static_cast<int>(i));
        const float fi = static_cast<float>(i);
        // Runs once per halt; repeating it while standing would restart the elastic move in each
        // frame.
        if (stopped && !_isStopSequence) {
            slot.KillTweens();
            auto sequence = Platform::Tweens::MakeSequence();
            auto move = slot.DoLocalMove(c, _moveOutTime);
            move->SetEase(Platform::Ease::OutElastic);
            sequence->Append(move).Join(slot.DoLocalRotate(Vector3(0.0f), _moveOutRotationTime));
            sequence->SetTarget(slot.Object());
        }
        if (turned) {
            slot.KillTweens();
            // The offset grows with the square of the index: multipliers 0.1 and 0.5 put slot 4
            // back by 0.4 * 2 = 0.8, and slot 0 stays. If either is 0, only the tilt remains.
            const Vector3 world = -d * (_moveInMultiplier * fi) * (_moveInRotationMultiplier * fi);
            const Vector3 v = slot.Transform().InverseTransformDirection(world);
            auto sequence = Platform::Tweens::MakeSequence();
            sequence->Append(slot.DoLocalMove(Vector3(c.x + v.x, c.y, c.z + v.z), _moveInTime))
                .Join(slot.DoLocalRotate(_rotationIn * fi, _moveInTime));
            sequence->SetTarget(slot.Object());
        }
    }
    // Set after the loop so that all slots see the same old value; setting it inside would let
    // only the first live slot spring back.
    _isStopSequence = stopped;
}

} // namespace Brackwell::Dockmere::Gameplay::Player
