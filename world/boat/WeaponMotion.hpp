// Steers the fishing boat every physics step while the player is aboard:
// the combined motion input (zero while a motion-input block is held),
// turned by the game camera's yaw, turns the boat toward it by the fixed
// step times SteerPower and pushes it forward with the force that brings
// its velocity toward MaxSpeed along its bow.
//
// Content: "BoatRigidbody" ({"ref": ...}, required), "Power" (20),
// "SteerPower" (1), "MaxSpeed" (10), "WeaponBoatView" ({"ref": ...}).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/ui/IGameCameraProvider.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponBoatView;

class WeaponMotion : public Platform::ComponentBase<WeaponMotion>, public Platform::IInjectable {
public:
    // Inputs shorter than this leave the boat to drift.
    static constexpr float InputDeadZone = 0.001f;

    WeaponMotion() = default;
    // A copy has the settings, its motion off and no collaborators.
    WeaponMotion(const WeaponMotion& other)
        : ComponentBase(other), _boatRigidbody(other._boatRigidbody), _power(other._power),
          _steerPower(other._steerPower), _maxSpeed(other._maxSpeed), _weaponBoatView(other._weaponBoatView) {}

    // Resolves MotionInputRegistry and IGameCameraProvider.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Input::MotionInputRegistry> motionInputRegistry,
                   std::shared_ptr<Ui::IGameCameraProvider> gameCamera);

    bool MotionEnabled() const { return _motionEnabled; }
    void SetMotionEnabled(bool enabled) { _motionEnabled = enabled; }

    bool ShouldMove() const;
    // The combined motion input now; zero without a registry.
    Platform::Vector2 InputValue() const {
        return _motionInputRegistry ? _motionInputRegistry->CalculateInputValue() : Platform::Vector2(0.0f);
    }
    static bool ShouldMove(const Platform::Vector2& input) { return input.x * input.x + input.y * input.y > 0; }

    // The unit world direction the input asks for with the camera turned by
    // yawDegrees about y; zero for an input shorter than the dead zone.
    static Platform::Vector3 SteerDirection(const Platform::Vector2& input, float cameraYawDegrees);
    // The force that pushes a body of that velocity, mass and drag toward
    // velocity, at most force strong: nothing for a zero force or velocity;
    // the target is lengthened by 0.2 x drag along itself and the force is
    // clamped to +-mass / fixedDeltaTime; a resting body is pushed along the
    // target times the force, a moving one by the target less the body
    // velocity's part along it, times the force.
    static Platform::Vector3 ForceToReachVelocity(const Platform::Vector3& bodyVelocity, float mass, float drag,
                                                  float fixedDeltaTime, Platform::Vector3 velocity, float force);
    static void ApplyForceToReachVelocity(Platform::Rigidbody& body, const Platform::Vector3& velocity, float force,
                                          float fixedDeltaTime, Platform::ForceMode mode = Platform::ForceMode::Force);

    void FixedUpdate() override;

    template <class V>
    void Fields(V& v);

private:
    float CameraYawDegrees() const;

    Platform::Handle<Platform::Rigidbody> _boatRigidbody;
    float _power = 20;
    float _steerPower = 1;
    float _maxSpeed = 10;
    Platform::Handle<WeaponBoatView> _weaponBoatView;
    std::shared_ptr<Input::MotionInputRegistry> _motionInputRegistry;
    std::shared_ptr<Ui::IGameCameraProvider> _gameCamera;
    bool _motionEnabled = false;
};

} // namespace Brackwell::Dockmere::Boat
