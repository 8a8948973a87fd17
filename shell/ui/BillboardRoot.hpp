// Keeps an object turned as the game camera is turned, so world-space labels
// and badges always face the player: on enable and every late update, after
// the camera brain has placed the camera.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {
class GameObject;
class Transform;
}

namespace Brackwell::Dockmere::Ui {

class BillboardRoot : public Platform::ComponentBase<BillboardRoot> {
public:
    // The injection method: the transform of the game camera. The world
    // layer's camera provider hands it over; until then nothing turns.
    void Construct(Platform::Transform& targetCameraTransform);

    void OnEnable() override { Face(); }
    void LateUpdate() override { Face(); }

private:
    void Face();

    Platform::Handle<Platform::GameObject> _targetCameraTransform;
};

} // namespace Brackwell::Dockmere::Ui
