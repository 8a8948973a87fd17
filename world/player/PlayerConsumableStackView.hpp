// Makes the player's carried pile sway: when the player starts or turns, the
// higher slots trail behind the direction of travel and tilt; when it stops
// they spring back elastically. A puff plays under each newly landed item.
// Nothing sways while the stack compacts.
// Content: "Motion", "Stack", "Shape", "Animation" ({"ref": ...}, required),
// "MoveInTime" (0.1 s), "MoveInMultiplier" (0.1), "MoveInRotationMultiplier"
// (0), "RotationIn" (Euler degrees per slot index, [0, 0, 0]), "MoveOutTime"
// (1 s), "MoveOutRotationTime" (0.1 s), "MinDirectionChangeAngle" (3 degrees).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/effects/VfxService.hpp"
#include "world/player/PlayerMotion.hpp"
#include "world/stacking/ItemStackPushAnimation.hpp"
#include "world/stacking/ItemsStackShape.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerConsumableStackView : public Platform::ComponentBase<PlayerConsumableStackView>, public Platform::IInjectable {
public:
    PlayerConsumableStackView() = default;
    // A copy has the same parts and tuning, and its own sway state.
    PlayerConsumableStackView(const PlayerConsumableStackView& other)
        : ComponentBase(other), _motion(other._motion), _stack(other._stack), _shape(other._shape),
          _animation(other._animation), _moveInTime(other._moveInTime), _moveInMultiplier(other._moveInMultiplier),
          _moveInRotationMultiplier(other._moveInRotationMultiplier), _rotationIn(other._rotationIn),
          _moveOutTime(other._moveOutTime), _moveOutRotationTime(other._moveOutRotationTime),
          _minDirectionChangeAngle(other._minDirectionChangeAngle) {}

    // Resolves the VfxService; without one the pushes play no puff.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<::Brackwell::Brinewisp::Vfx::VfxService> vfxService) { _vfxService = std::move(vfxService); }

    void OnEnable() override;
    void OnDisable() override { _onPush.Dispose(); }
    void Update() override;

    template <class V>
    void Fields(V& v);

private:
    void OnPushed();
    static float AngleDegrees(const Platform::Vector3& a, const Platform::Vector3& b);

    Platform::Handle<PlayerMotion> _motion;
    Platform::Handle<ItemsStacking::ProductsStack> _stack;
    Platform::Handle<ItemsStacking::ItemsStackShape> _shape;
    Platform::Handle<ItemsStacking::ItemStackPushAnimation> _animation;
    float _moveInTime = 0.1f;
    float _moveInMultiplier = 0.1f;
    float _moveInRotationMultiplier = 0;
    Platform::Vector3 _rotationIn{0.0f};
    float _moveOutTime = 1;
    float _moveOutRotationTime = 0.1f;
    float _minDirectionChangeAngle = 3;
    std::shared_ptr<::Brackwell::Brinewisp::Vfx::VfxService> _vfxService;

    // Far along +x, so the first real direction always counts as a turn.
    Platform::Vector3 _playerMoveDirection{100000.0f, 0.0f, 0.0f};
    bool _isStopSequence = false;
    Platform::Disposable _onPush;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
