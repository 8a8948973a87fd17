// The wallet over the save file: each currency is a saved object under the
// currency's own id holding a ProductPersistentComponent.
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"

namespace Brackwell::Dockmere::Products {

class CommonProductStorage : public ICommonProductStorage {
public:
    DOCKMERE_INJECT(CommonProductStorage, std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService>,
                    std::shared_ptr<const CommonProductsData>)
    CommonProductStorage(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistenceService,
                         std::shared_ptr<const CommonProductsData> commonProductsData);

    // A currency without a saved object gets one with its initial amount;
    // one whose object lacks the amount gets the amount added, with a
    // warning, so nothing that shows or spends money meets a missing count.
    void Init() override;
    bool TryGet(const ProductPersistenceId& id,
                std::shared_ptr<Persistence::ProductPersistentComponent>& component) const override;
    std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const override;
    bool Has(const ProductPersistenceId& id) const override;

private:
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistenceService;
    std::shared_ptr<const CommonProductsData> _commonProductsData;
    bool _isInitialized = false;
};

} // namespace Brackwell::Dockmere::Products
