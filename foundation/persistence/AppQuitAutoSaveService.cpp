/*
 * Subscribes to the quit event in Run and answers it by saving through the storage service, after
 * the constructor has made sure that both dependencies exist.
 */
#include "foundation/persistence/AppQuitAutoSaveService.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

AppQuitAutoSaveService::AppQuitAutoSaveService(std::shared_ptr<IPersistenceStorageService> storageService,
                                               std::shared_ptr<App::IAppQuitProvider> appQuitProvider)
    : _storageService(std::move(storageService)), _appQuitProvider(std::move(appQuitProvider)) {
    // The members are tested, not the parameters, because the parameters have already been moved
    // from and are null here.
    if (!_storageService) throw Platform::ArgumentNull("storageService");
    if (!_appQuitProvider) throw Platform::ArgumentNull("appQuitProvider");
}

void AppQuitAutoSaveService::Run() {
    _subscription = _appQuitProvider->AppQuit().Subscribe([this] { _storageService->Save(); });
}

} // namespace Brackwell::Utils::Persistence
