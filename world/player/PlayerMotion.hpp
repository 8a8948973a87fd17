// Moves the player every physics step from the combined motion input: along
// the input turned by the game camera's yaw, at the character's desired speed
// times the input's length, kept on the walkable navigation mesh (sliding
// along its border), with gravity while airborne. The player turns to face
// where it walks and keeps its facing when the input is released.
// Content: "CharacterController", "Character" ({"ref": ...}, required),
// "View" ({"ref": ...}: the running animation flag follows the input).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/ui/IGameCameraProvider.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterView.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerMotion : public Platform::ComponentBase<PlayerMotion>, public Platform::IInjectable {
public:
    // The walkable area of the navigation mesh.
    static constexpr int WalkableAreaMask = 1;

    PlayerMotion() = default;
    // A copy has the same parts, its own state and no collaborators.
    PlayerMotion(const PlayerMotion& other)
        : ComponentBase(other), _characterController(other._characterController), _character(other._character),
          _view(other._view) {}

    // Resolves MotionInputRegistry and IGameCameraProvider.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Input::MotionInputRegistry> motionInputRegistry,
                   std::shared_ptr<Ui::IGameCameraProvider> gameCamera);

    // Whether the input was non-zero at the last physics step.
    Platform::ReadOnlyReactiveProperty<bool> IsMoving() const { return _isMoving.AsReadOnly(); }
    bool MoveEnabled() const { return _moveEnabled; }
    void SetMoveEnabled(bool enabled) { _moveEnabled = enabled; }

    // The input is non-zero now (not whether the body moves: a player pressed
    // against a wall still wants to move).
    bool ShouldMove() const;
    static bool ShouldMove(const Platform::Vector2& inputValue);
    Platform::Vector3 GetMoveDirection() const { return _moveDirection; }
    float GravitationalVelocity() const { return _gravitationalVelocityPart; }

    // Sets the rotation, then moves by the mesh-clamped difference to the point.
    void TeleportTo(const Platform::Vector3& worldPoint, const Platform::Quaternion& rotation);
    void SetControllerEnabled(bool enabled);

    void FixedUpdate() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::CharacterController& Controller() const;
    // The part of a planned move that stays on the walkable mesh.
    Platform::Vector3 ClampOnNavMesh(const Platform::Vector3& planned) const;
    float CameraYawDegrees() const;

    Platform::Handle<Platform::CharacterController> _characterController;
    Platform::Handle<Characters::CharacterBase> _character;
    Platform::Handle<Characters::CharacterView> _view;
    std::shared_ptr<Input::MotionInputRegistry> _motionInputRegistry;
    std::shared_ptr<Ui::IGameCameraProvider> _gameCamera;

    float _gravitationalVelocityPart = 0;
    Platform::ReactiveProperty<bool> _isMoving{false};
    bool _moveEnabled = true;
    Platform::Vector3 _moveDirection{0.0f};
};

} // namespace Brackwell::Dockmere::Gameplay::Player
