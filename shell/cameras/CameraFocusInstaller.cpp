/*
 * Checks two scene references, then binds one camera service built from them. The content fields
 * must be read before InstallBindings runs, since it tests the handles they fill.
 */
#include "shell/cameras/CameraFocusInstaller.hpp"

#include "foundation/camera/CameraTargetingService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Cameras {

DOCKMERE_REGISTER(Component, CameraFocusInstaller, "CameraFocusInstaller");

void CameraFocusInstaller::InstallBindings(Platform::Container& container) {
    // Both checks come before the binding, so a failure leaves the container without a
    // half-configured service.
    if (!_brain.Get()) throw Platform::ArgumentNull("Brain");
    if (!_playerCamera.Get()) throw Platform::ArgumentNull("PlayerCamera");
    // The three types resolve to one shared instance, which receives the handles themselves as
    // arguments.
    container.Bind<::Brackwell::Cameras::CameraTargetingService>()
        .ToSelfAnd<::Brackwell::Cameras::ICameraTargetingService, Platform::IDisposable>()
        .AsSingle()
        .WithArguments(_brain, _playerCamera);
}

template <class V>
void CameraFocusInstaller::Fields(V& v) {
    v.Required("Brain", _brain).Required("PlayerCamera", _playerCamera);
}

DOCKMERE_FIELDS(CameraFocusInstaller);

} // namespace Brackwell::Dockmere::Cameras
