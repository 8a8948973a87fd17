// Gameplay-scene installer of the camera-focus queue: CameraTargetingService
// (itself, ICameraTargetingService and disposable, single) over the scene's
// camera brain, with the player's virtual camera as the primary camera.
//
// Content fields: "Brain" ({"ref": ...} to a CameraBrain) and
// "PlayerCamera" ({"ref": ...} to a VirtualCamera), both required.
#pragma once

#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Dockmere::Cameras {

class CameraFocusInstaller : public Platform::ComponentBase<CameraFocusInstaller>, public Platform::IInstaller {
public:

    // Throws ArgumentNull when a part is missing, so the scene fails at its
    // load rather than at the first focus request.
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::CameraBrain> _brain;
    Platform::Handle<Platform::VirtualCamera> _playerCamera;
};

} // namespace Brackwell::Dockmere::Cameras
