/*
 * Hands the args that Fields fills from the scene content to the container's WeaponService
 * binding, so Fields has to run before InstallBindings.
 */
#include "world/boat/WeaponInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/boat/WeaponService.hpp"

namespace Brackwell::Dockmere::Boat {

DOCKMERE_REGISTER(Component, WeaponInstaller, "WeaponInstaller");

void WeaponInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<WeaponService>().ToSelfAnd<IWeaponService>().AsSingle().WithArguments(_args);
}

} // namespace Brackwell::Dockmere::Boat
