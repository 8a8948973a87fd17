/*
 * Carries two object references from scene data into the container as binding arguments, so Fields
 * must fill both handles before InstallBindings passes them on.
 */
#include "shell/startup/ProjectStartupInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/startup/ProjectStartup.hpp"
#include "shell/startup/StartupProgressPresenter.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ProjectStartupInstaller, "ProjectStartupInstaller");

template <class V>
void ProjectStartupInstaller::Fields(V& v) {
    // An empty event system handle is tolerated: ProjectStartup::KeepEventSystem returns early on
    // it.
    v.Field("EventSystem", _eventSystem).Required("StartupProgressView", _startupProgressView);
}

DOCKMERE_FIELDS(ProjectStartupInstaller);

void ProjectStartupInstaller::InstallBindings(Container& container) {
    // ProjectStartup::Create fetches this argument by type, as Handle<GameObject>, so the two must
    // change together.
    container.Bind<ProjectStartup>()
        .ToSelfAnd<IInitializable, IDisposable>()
        .AsSingle()
        .WithArguments(_eventSystem);
    container.Bind<StartupProgressPresenter>()
        .ToSelfAnd<IInitializable, IDisposable>()
        .AsSingle()
        .WithArguments(_startupProgressView);
}

} // namespace Brackwell::Dockmere::Startup
