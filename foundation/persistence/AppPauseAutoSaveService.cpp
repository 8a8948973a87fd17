/*
 * Ties saving to the pause stream: Run subscribes, and from then on each event calls Save on the
 * storage service.
 */
#include "foundation/persistence/AppPauseAutoSaveService.hpp"

namespace Brackwell::Utils::Persistence {

AppPauseAutoSaveService::AppPauseAutoSaveService(std::shared_ptr<IPersistenceStorageService> storageService,
                                                 std::shared_ptr<App::IAppPauseStateProvider> appPauseStateProvider)
    : _storageService(std::move(storageService)), _appPauseStateProvider(std::move(appPauseStateProvider)) {}

void AppPauseAutoSaveService::Run() {
    // The flag is ignored because both directions save. The callback holds a bare this, so the
    // subscription must end before the object does.
    _subscription = _appPauseStateProvider->AppPause().Subscribe([this](bool) { _storageService->Save(); });
}

} // namespace Brackwell::Utils::Persistence
