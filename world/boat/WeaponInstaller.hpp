// Gameplay-scene installer of the fishing boat: WeaponService (itself and
// IWeaponService, single) with the scene's WeaponServiceArgs.
//
// Content field: "Args" (the WeaponServiceArgs record), required.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/boat/WeaponServiceArgs.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponInstaller : public Platform::ComponentBase<WeaponInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v) {
        v.Required("Args", _args);
    }

private:
    WeaponServiceArgs _args;
};

} // namespace Brackwell::Dockmere::Boat
