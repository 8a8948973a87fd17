#include "shell/persistence/PersistenceInstaller.hpp"

#include <vector>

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
using AutoSaveList = std::vector<std::shared_ptr<Up::IAutoSaveService>>;

PersistenceInstaller::PersistenceInstaller(Up::PersistenceData data, std::shared_ptr<const Platform::FileSystem> fileSystem)
    : _data(std::move(data)), _fileSystem(std::move(fileSystem)) {
    if (!_fileSystem) throw Platform::ArgumentNull("fileSystem");
}

void PersistenceInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<Up::PersistenceStartup>()
        .ToSelf()
        .FromFactory([](Platform::Resolver& resolver) {
            return std::make_shared<Up::PersistenceStartup>(resolver.Resolve<Up::IPersistenceStorageService>(),
                                                            *resolver.Resolve<AutoSaveList>());
        })
        .AsSingle();
    container.Bind<Up::LocalPersistenceStorageService>()
        .ToSelfAnd<Up::IPersistenceStorageService>()
        .FromFactory([data = _data, fileSystem = _fileSystem](Platform::Resolver&) {
            return std::make_shared<Up::LocalPersistenceStorageService>(
                data.GetFilePath(*fileSystem), data.GetNamespace(),
                Up::PersistentComponentLookup{Up::PersistentComponentRegistry::Shared()}, fileSystem);
        })
        .AsSingle();
    container.Bind<Up::PersistenceService>()
        .ToSelfAnd<Up::IPersistenceService>()
        .FromFactory([](Platform::Resolver& resolver) {
            return std::make_shared<Up::PersistenceService>(resolver.Resolve<Up::IPersistenceStorageService>());
        })
        .AsSingle();
    container.Bind<Up::AppPauseAutoSaveService>()
        .ToSelfAnd<Up::IAutoSaveService>()
        .FromFactory([](Platform::Resolver& resolver) {
            return std::make_shared<Up::AppPauseAutoSaveService>(resolver.Resolve<Up::IPersistenceStorageService>(),
                                                                 resolver.Resolve<::Brackwell::Utils::App::IAppPauseStateProvider>());
        })
        .AsSingle();
    container.Bind<AutoSaveList>()
        .ToSelf()
        .FromFactory([](Platform::Resolver& resolver) {
            return std::make_shared<AutoSaveList>(resolver.ResolveAll<Up::IAutoSaveService>());
        })
        .AsSingle();
}

} // namespace Brackwell::Dockmere::Persistence
