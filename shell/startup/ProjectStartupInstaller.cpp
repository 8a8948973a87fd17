#include "shell/startup/ProjectStartupInstaller.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/startup/ProjectStartup.hpp"
#include "shell/startup/StartupProgressPresenter.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ProjectStartupInstaller, "ProjectStartupInstaller");

void ProjectStartupInstaller::ReadFields(FieldReader& reader) {
    reader.Field("_eventSystem", _eventSystem).Required("_startupProgressView", _startupProgressView);
}

void ProjectStartupInstaller::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_eventSystem);
    context.RemapInPlace(_startupProgressView);
}

void ProjectStartupInstaller::InstallBindings(Container& container) {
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
