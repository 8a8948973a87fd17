/*
 * Hands the params held by the installer to the container as an argument of the single
 * VibrationService; values given to SetParams before InstallBindings are the ones passed.
 */
#include "shell/input/VibrationInstaller.hpp"

#include "platform/di/Container.hpp"
#include "shell/input/VibrationService.hpp"

namespace Brackwell::Dockmere::Input {

void VibrationInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<VibrationService>()
        .ToSelfAnd<Platform::IDisposable>()
        .AsSingle()
        .WithArguments(_vibrationServiceParams);
}

} // namespace Brackwell::Dockmere::Input
