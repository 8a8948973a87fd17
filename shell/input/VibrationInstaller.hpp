// Binds the vibration service in its scope, with the tuning set on the scene.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/input/VibrationServiceParams.hpp"

namespace Brackwell::Dockmere::Input {

class VibrationInstaller : public Platform::ComponentBase<VibrationInstaller>, public Platform::IInstaller {
public:
    const VibrationServiceParams& Params() const { return _vibrationServiceParams; }
    void SetParams(const VibrationServiceParams& params) { _vibrationServiceParams = params; }

    // VibrationService, single, as itself and as a disposable of the scope.
    void InstallBindings(Platform::Container& container) override;

private:
    VibrationServiceParams _vibrationServiceParams;
};

} // namespace Brackwell::Dockmere::Input
