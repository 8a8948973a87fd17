/*
 * Connects the configured currency list to the persistence service, which holds the actual
 * amounts. Init walks the list and fills in whatever the save lacks, and TryGet reports nothing
 * until that has run. The storage keeps no amounts itself: lookups go to the service and return
 * its shared components.
 */
#include "shell/products/CommonProductStorage.hpp"

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"

namespace Brackwell::Dockmere::Products {

namespace Up = ::Brackwell::Utils::Persistence;
using Persistence::ProductPersistentComponent;

namespace {
// A non-owning pointer to the caller's id, for lookups only: the persistence
// service keeps no id it was asked about.
std::shared_ptr<const Up::PersistenceId> AsPersistenceId(const ProductPersistenceId& id) {
    // The aliasing constructor with an empty owner yields a pointer that counts no references and
    // deletes nothing, so it is valid only while the caller's id exists.
    return std::shared_ptr<const Up::PersistenceId>(std::shared_ptr<const Up::PersistenceId>(), &id);
}
} // namespace

CommonProductStorage::CommonProductStorage(std::shared_ptr<Up::IPersistenceService> persistenceService,
                                           std::shared_ptr<const CommonProductsData> commonProductsData)
    : _persistenceService(std::move(persistenceService)), _commonProductsData(std::move(commonProductsData)) {}

void CommonProductStorage::Init() {
    for (const auto& currency : _commonProductsData->GetAll()) {
        std::shared_ptr<Up::PersistentObject> obj;
        // A currency already saved with an amount passes both checks untouched: with 40 saved and
        // an initial amount of 100, it stays at 40. That also makes a repeated Init harmless to
        // balances.
        if (!_persistenceService->TryGet(currency.Id(), obj)) {
            _persistenceService->Create(currency.Id())->Add<ProductPersistentComponent>()->SetValue(currency.InitialAmount());
            continue;
        }
        if (!obj->Has<ProductPersistentComponent>()) {
            ::Brackwell::Utils::Logging::TypeTaggedLogger<CommonProductStorage>::SelfLogWarning(
                "Saved currency " + currency.Id()->Name() + " (" + currency.Id()->ToString() +
                ") had no amount; it starts again from " + std::to_string(currency.InitialAmount()));
            obj->Add<ProductPersistentComponent>()->SetValue(currency.InitialAmount());
        }
    }
    _isInitialized = true;
}

bool CommonProductStorage::TryGet(const ProductPersistenceId& id,
                                  std::shared_ptr<ProductPersistentComponent>& component) const {
    // Cleared first, so a caller reusing its variable cannot mistake an earlier currency's
    // component for this one on failure.
    component = nullptr;
    if (!_isInitialized) return false;
    return Up::PersistenceServiceExtension::TryGetComponent(*_persistenceService, AsPersistenceId(id), component);
}

std::vector<std::shared_ptr<ProductPersistentComponent>> CommonProductStorage::GetAll() const {
    std::vector<std::shared_ptr<ProductPersistentComponent>> all;
    // Follows the configured list rather than the save, giving one element per entry in the same
    // order.
    for (const auto& currency : _commonProductsData->GetAll())
        all.push_back(Up::PersistenceServiceExtension::FirstComponent<ProductPersistentComponent>(*_persistenceService,
                                                                                                 currency.Id()));
    return all;
}

bool CommonProductStorage::Has(const ProductPersistenceId& id) const {
    // Asks only whether a saved object exists under the id. Unlike TryGet, it depends neither on
    // Init nor on the object holding an amount.
    return Up::PersistenceServiceExtension::Has(*_persistenceService, AsPersistenceId(id));
}

} // namespace Brackwell::Dockmere::Products
