// Writes the save file when the app quits.
#pragma once

#include <memory>

#include "foundation/app/IAppQuitProvider.hpp"
#include "foundation/persistence/IAutoSaveService.hpp"
#include "foundation/persistence/IPersistenceStorageService.hpp"
#include "platform/core/Disposable.hpp"

namespace Brackwell::Utils::Persistence {

// Construction only checks and stores the dependencies; saving on quit begins with Run and ends
// with Dispose or destruction, whichever comes first.
class AppQuitAutoSaveService : public IAutoSaveService {
public:
    AppQuitAutoSaveService(std::shared_ptr<IPersistenceStorageService> storageService,
                           std::shared_ptr<App::IAppQuitProvider> appQuitProvider);
    // The quit callback uses this object's members, so it has to be detached before they are
    // destroyed.
    ~AppQuitAutoSaveService() override { Dispose(); }
    // A copy would not be the object that the callback points to.
    AppQuitAutoSaveService(const AppQuitAutoSaveService&) = delete;
    AppQuitAutoSaveService& operator=(const AppQuitAutoSaveService&) = delete;

    void Run() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    std::shared_ptr<IPersistenceStorageService> _storageService;
    std::shared_ptr<App::IAppQuitProvider> _appQuitProvider;
    // Holds the link to the quit event that Run makes.
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Persistence
