// Keeps an object turned as the game camera is turned, so world-space labels
// and badges always face the player: on enable and every late update, after
// the camera brain has placed the camera. Injected from the scene's game
// camera provider; a scene that binds none leaves it unturned.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"

namespace Brackwell::Platform {
class GameObject;
class Transform;
}

namespace Brackwell::Dockmere::Ui {

class BillboardRoot : public Platform::ComponentBase<BillboardRoot>, public Platform::IInjectable {
public:
    BillboardRoot() = default;
    // A copy faces the same camera.
    BillboardRoot(const BillboardRoot& other) = default;

    // Takes the game camera from IGameCameraProvider when the scope binds one.
    void Construct(Platform::Resolver& resolver) override;
    // The transform of the game camera; until it is given nothing turns.
    void Construct(Platform::Transform& targetCameraTransform);

    void OnEnable() override { Face(); }
    void LateUpdate() override { Face(); }

private:
    void Face();

    Platform::Handle<Platform::GameObject> _targetCameraTransform;
};

} // namespace Brackwell::Dockmere::Ui
