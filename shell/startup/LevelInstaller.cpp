/*
 * Binds the scene's start-up and first-touch flow. SetMoveHand belongs before InstallBindings,
 * which passes the hand on as the flow's argument; an unset hand is the default one.
 */
#include "shell/startup/LevelInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/startup/GameplayStartup.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_COMPONENT(LevelInstaller, "LevelInstaller");

// Reads nothing: the hand comes through SetMoveHand.
void LevelInstaller::ReadFields(FieldReader& reader) {}

void LevelInstaller::InstallBindings(Container& container) {
    container.Bind<GameplayStartup>().ToSelfAnd<IInitializable>().AsSingle();
    container.Bind<GameplayFlow>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_moveHand);
}

} // namespace Brackwell::Dockmere::Startup
