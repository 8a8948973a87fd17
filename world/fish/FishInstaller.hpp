// Gameplay-scene installer of the fish: FishService (itself and
// IFishService, single) with the scene's FishServiceArgs.
//
// Content field: "Args" (the FishServiceArgs record), required.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/fish/FishServiceArgs.hpp"

namespace Brackwell::Dockmere::Fishing {

class FishInstaller : public Platform::ComponentBase<FishInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v) {
        v.Required("Args", _args);
    }

private:
    FishServiceArgs _args;
};

} // namespace Brackwell::Dockmere::Fishing
