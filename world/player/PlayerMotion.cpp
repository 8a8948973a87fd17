/*
 * Turns the motion input into one controller move per physics step. FixedUpdate refreshes the fall
 * speed, then the direction and facing, then joins the mesh-clamped walk with the fall, and last
 * publishes the running state. The direction it stores stays readable between steps through
 * GetMoveDirection. TeleportTo shares the same mesh clamp, and both need the character controller
 * to be present.
 */
#include "world/player/PlayerMotion.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

using Platform::Vector2;
using Platform::Vector3;

DOCKMERE_REGISTER(Component, PlayerMotion, "PlayerMotion");

template <class V>
void PlayerMotion::Fields(V& v) {
    v.Required("CharacterController", _characterController).Required("Character", _character).Field("View", _view);
}

DOCKMERE_FIELDS(PlayerMotion);

void PlayerMotion::Construct(Platform::Resolver& resolver) {
    auto registry = resolver.Resolve<Input::MotionInputRegistry>();
    Construct(std::move(registry), resolver.Resolve<Ui::IGameCameraProvider>());
}

void PlayerMotion::Construct(std::shared_ptr<Input::MotionInputRegistry> motionInputRegistry,
                             std::shared_ptr<Ui::IGameCameraProvider> gameCamera) {
    _motionInputRegistry = std::move(motionInputRegistry);
    _gameCamera = std::move(gameCamera);
}

// There is no dead zone: an input of (0.01, 0) already counts as movement.
bool PlayerMotion::ShouldMove(const Vector2& inputValue) { return inputValue.x * inputValue.x + inputValue.y * inputValue.y > 0; }

bool PlayerMotion::ShouldMove() const {
    return _motionInputRegistry && ShouldMove(_motionInputRegistry->CalculateInputValue());
}

Platform::CharacterController& PlayerMotion::Controller() const {
    auto* controller = _characterController.Get();
    if (!controller) throw Platform::InvalidOperation("PlayerMotion has no character controller");
    return *controller;
}

float PlayerMotion::CameraYawDegrees() const {
    // Without a camera the yaw is 0, so the input is read along the world axes.
    if (!_gameCamera) return 0;
    return Platform::Math::EulerAngles(_gameCamera->GameCameraTransform().Rotation()).y;
}

void PlayerMotion::FixedUpdate() {
    // Ends the step before gravity and the controller move, so while movement is disabled the body
    // is not even made to fall from here.
    if (!_moveEnabled) {
        _moveDirection = Vector3(0.0f);
        _isMoving.SetValue(false);
        return;
    }
    Platform::CharacterController& controller = Controller();
    Platform::Engine& engine = GetEngine();
    const float dt = engine.GetTime().FixedDeltaTime();

    if (controller.IsGrounded()) {
        _gravitationalVelocityPart = 0;
    } else {
        // Builds up speed, not distance: with gravity -9.81 and steps of 0.02 s, five airborne
        // steps give -0.981. The second factor dt, in the move below, turns that into a distance.
        _gravitationalVelocityPart += dt * Platform::PhysicsWorld::Of(engine).Gravity().y;
    }

    const Vector2 input = _motionInputRegistry ? _motionInputRegistry->CalculateInputValue() : Vector2(0.0f);
    const bool hasInput = ShouldMove(input);
    Platform::Transform& body = controller.GetTransform();
    if (hasInput) {
        // Only yaw is applied, so a camera looking down does not tilt the walk into the ground. At
        // yaw 90 an input of (0, 1) becomes +x. Normalizing is possible because hasInput rules out
        // a zero vector.
        const Vector3 turned = Platform::Math::Euler(0.0f, CameraYawDegrees(), 0.0f) * Vector3(input.x, 0.0f, input.y);
        _moveDirection = glm::normalize(turned);
        body.SetRotation(Platform::Math::LookRotation(_moveDirection, body.Rotation()));
    } else {
        _moveDirection = Vector3(0.0f);
    }

    const auto* character = _character.Get();
    // Brings back the input length that normalizing removed: speed 4 with an input of length 0.5
    // gives 2 units per second, or 0.04 in a 0.02 s step. Without a character the body turns but
    // does not walk.
    const float speed = (character ? character->GetDesiredMoveSpeed() : 0.0f) * glm::length(input);
    const Vector3 planned = _moveDirection * speed * dt;
    // The fall is added after the clamp, so the mesh border limits walking only.
    const Vector3 move = ClampOnNavMesh(planned) + Platform::Math::Up * _gravitationalVelocityPart * dt;
    controller.Move(move);

    if (auto* view = _view.Get()) view->Animations().SetRunning(hasInput);
    _isMoving.SetValue(hasInput);
}

Vector3 PlayerMotion::ClampOnNavMesh(const Vector3& planned) const {
    if (planned == Vector3(0.0f)) return planned;
    const auto& navigation = Platform::NavigationWorld::Of(GetEngine());
    const Vector3 from = Controller().GetTransform().Position();
    const Vector3 to = from + planned;
    if (!navigation.Raycast(from, to, WalkableAreaMask).Blocked) return planned;
    // Taking the border point nearest to the target is what makes the body slide. With a border at
    // x = 2, a move from (1.95, 0, 0) by (0.1, 0, 0.1) becomes (0.05, 0, 0.1): x is cut and z is
    // kept.
    const auto edge = navigation.FindClosestEdge(to, WalkableAreaMask);
    if (!edge) return Vector3(0.0f);
    // Only the ground-plane part: the mesh sits at its own approximate height,
    // and the body's height is the controller's and gravity's business.
    return Vector3(edge->x - from.x, 0.0f, edge->z - from.z);
}

void PlayerMotion::TeleportTo(const Vector3& worldPoint, const Platform::Quaternion& rotation) {
    Platform::CharacterController& controller = Controller();
    controller.GetTransform().SetRotation(rotation);
    // This is a controller move, not a position write. If the mesh ray to the point is blocked,
    // the body heads for the border nearest to the point and the height difference is dropped.
    controller.Move(ClampOnNavMesh(worldPoint - controller.GetTransform().Position()));
}

void PlayerMotion::SetControllerEnabled(bool enabled) { Controller().SetEnabled(enabled); }

} // namespace Brackwell::Dockmere::Gameplay::Player
