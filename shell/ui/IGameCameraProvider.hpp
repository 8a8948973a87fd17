// Where the world layer's camera provider hands the game camera to the shell:
// toasts and billboards turn to face it.
#pragma once

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Dockmere::Ui {

class IGameCameraProvider {
public:
    virtual ~IGameCameraProvider() = default;
    // The transform of the camera the player looks through. Throws
    // InvalidOperation when the scene has none.
    virtual Platform::Transform& GameCameraTransform() const = 0;
};

} // namespace Brackwell::Dockmere::Ui
