/*
 * Binds a single FishService, reachable as itself or as IFishService, and supplies it with the
 * generator list read from the scene.
 */
#include "world/fish/FishInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/fish/FishService.hpp"

namespace Brackwell::Dockmere::Fishing {

DOCKMERE_REGISTER(Component, FishInstaller, "FishInstaller");

void FishInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<FishService>().ToSelfAnd<IFishService>().AsSingle().WithArguments(_args);
}

} // namespace Brackwell::Dockmere::Fishing
