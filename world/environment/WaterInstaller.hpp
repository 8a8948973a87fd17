// Gameplay-scene installer of the water: WavesService (itself, IWavesService
// and disposable, single) with the scene's WavesServiceArgs.
//
// Content field: "Args" (the WavesServiceArgs record), required.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/environment/WavesServiceArgs.hpp"

namespace Brackwell::Dockmere {

class WaterInstaller : public Platform::ComponentBase<WaterInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    WavesServiceArgs _args;
};

} // namespace Brackwell::Dockmere
