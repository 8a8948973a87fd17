#include "foundation/persistence/PersistenceStartup.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

PersistenceStartup::PersistenceStartup(std::shared_ptr<IPersistenceStorageService> storageService,
                                       std::vector<std::shared_ptr<IAutoSaveService>> autoSaveServices)
    : _storageService(std::move(storageService)), _autoSaveServices(std::move(autoSaveServices)) {
    if (!_storageService) throw Platform::ArgumentNull("storageService");
    for (const auto& service : _autoSaveServices)
        if (!service) throw Platform::ArgumentNull("autoSaveServices");
}

void PersistenceStartup::Run() {
    _storageService->Init();
    for (const auto& service : _autoSaveServices) service->Run();
}

} // namespace Brackwell::Utils::Persistence
