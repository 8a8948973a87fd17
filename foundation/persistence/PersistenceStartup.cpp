/*
 * Runs the storage's Init before any auto-save service, because until it completes the local
 * storage ignores Save and throws from Add and GetAll.
 */
#include "foundation/persistence/PersistenceStartup.hpp"

namespace Brackwell::Utils::Persistence {

PersistenceStartup::PersistenceStartup(std::shared_ptr<IPersistenceStorageService> storageService,
                                       std::vector<std::shared_ptr<IAutoSaveService>> autoSaveServices)
    : _storageService(std::move(storageService)), _autoSaveServices(std::move(autoSaveServices)) {}

void PersistenceStartup::Run() {
    _storageService->Init();
    for (const auto& service : _autoSaveServices) service->Run();
}

} // namespace Brackwell::Utils::Persistence
