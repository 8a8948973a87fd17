// Loads the save file, then starts the auto-save services in their order.
#pragma once

#include <memory>
#include <vector>

#include "foundation/persistence/IAutoSaveService.hpp"
#include "foundation/persistence/IPersistenceStorageService.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Persistence {

class PersistenceStartup {
public:
    DOCKMERE_INJECT(PersistenceStartup, std::shared_ptr<IPersistenceStorageService>, Platform::AllBound<IAutoSaveService>)
    // Keeps its own copy of the list.
    PersistenceStartup(std::shared_ptr<IPersistenceStorageService> storageService,
                       std::vector<std::shared_ptr<IAutoSaveService>> autoSaveServices);

    void Run();

private:
    std::shared_ptr<IPersistenceStorageService> _storageService;
    std::vector<std::shared_ptr<IAutoSaveService>> _autoSaveServices;
};

} // namespace Brackwell::Utils::Persistence
