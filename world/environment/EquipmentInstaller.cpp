/*
 * Registers the pool and its installer as components and publishes the scene's pool through the
 * container. What gets bound is a shared copy of the handle, not the pool object itself.
 */
#include "world/environment/EquipmentInstaller.hpp"

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

DOCKMERE_REGISTER(Component, EquipmentPool, "EquipmentPool");
DOCKMERE_REGISTER(Component, EquipmentInstaller, "EquipmentInstaller");

template <class V>
void EquipmentInstaller::Fields(V& v) {
    v.Required("EquipmentPool", _equipmentPool);
}

DOCKMERE_FIELDS(EquipmentInstaller);

void EquipmentInstaller::InstallBindings(Platform::Container& container) {
    // Stops installation before anything is bound, so nobody can resolve an empty pool handle from
    // this binding.
    if (!_equipmentPool) throw Platform::ArgumentNull("EquipmentPool");
    container.Bind<Platform::Handle<EquipmentPool>>()
        .ToSelf()
        .FromInstance(std::make_shared<Platform::Handle<EquipmentPool>>(_equipmentPool))
        .AsSingle();
}

} // namespace Brackwell::Dockmere::Gameplay::Env
