/*
 * Keeps the save-file settings and the file system, then binds four single services from them. The
 * storage receives its path, namespace, component lookup and file system as explicit arguments,
 * while the other three are bound without any.
 */
#include "shell/persistence/PersistenceInstaller.hpp"

#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/persistence/AppPauseAutoSaveService.hpp"
#include "foundation/persistence/IAutoSaveService.hpp"
#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistenceStartup.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Dockmere::Persistence {

namespace Up = ::Brackwell::Utils::Persistence;

PersistenceInstaller::PersistenceInstaller(Up::PersistenceData data, std::shared_ptr<const Platform::FileSystem> fileSystem)
    : _data(std::move(data)), _fileSystem(std::move(fileSystem)) {
    // Tests the member because the parameter has already been moved from; InstallBindings
    // dereferences it to work out the file path.
    if (!_fileSystem) throw Platform::ArgumentNull("fileSystem");
}

void PersistenceInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<Up::PersistenceStartup>().ToSelf().AsSingle();
    // The path and namespace are worked out here, while the bindings are installed, not when the
    // storage is first requested.
    container.Bind<Up::LocalPersistenceStorageService>()
        .ToSelfAnd<Up::IPersistenceStorageService>()
        .AsSingle()
        .WithArguments(_data.GetFilePath(*_fileSystem), _data.GetNamespace(),
                       Up::PersistentComponentLookup{Up::PersistentComponentRegistry::Shared()}, _fileSystem);
    container.Bind<Up::PersistenceService>().ToSelfAnd<Up::IPersistenceService>().AsSingle();
    container.Bind<Up::AppPauseAutoSaveService>().ToSelfAnd<Up::IAutoSaveService>().AsSingle();
}

} // namespace Brackwell::Dockmere::Persistence
