// Writes the save file on every pause-state change of the app, to the
// background and back alike.
#pragma once

#include <memory>

#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/persistence/IAutoSaveService.hpp"
#include "foundation/persistence/IPersistenceStorageService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Persistence {

// Constructing the service saves nothing; Run starts the subscription and Dispose ends it. The
// storage service has to be ready for Save by the time pause events arrive.
class AppPauseAutoSaveService : public IAutoSaveService {
public:
    DOCKMERE_INJECT(AppPauseAutoSaveService, std::shared_ptr<IPersistenceStorageService>, std::shared_ptr<App::IAppPauseStateProvider>)
    AppPauseAutoSaveService(std::shared_ptr<IPersistenceStorageService> storageService,
                            std::shared_ptr<App::IAppPauseStateProvider> appPauseStateProvider);
    // Ends the subscription before the members go away, so no later event reaches a destroyed
    // object.
    ~AppPauseAutoSaveService() override { Dispose(); }
    // Not copyable, since the callback made in Run points at this one instance.
    AppPauseAutoSaveService(const AppPauseAutoSaveService&) = delete;
    AppPauseAutoSaveService& operator=(const AppPauseAutoSaveService&) = delete;

    void Run() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    // Shared ownership keeps the storage alive for as long as the callback may use it.
    std::shared_ptr<IPersistenceStorageService> _storageService;
    std::shared_ptr<App::IAppPauseStateProvider> _appPauseStateProvider;
    // Set by Run; until then there is no subscription to the pause stream.
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Persistence
