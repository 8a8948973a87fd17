// The id of one product (a stackable good or a currency); a currency's id is also its saved
// object's id. It sits with the balance data because the data's records name products; the
// products module uses it from here.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/PersistenceId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Products {

class ProductPersistenceId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId> {
public:
    ProductPersistenceId(std::string name, std::string kind, Platform::Guid guid) : Configs::GameIdAsset<::Brackwell::Utils::Persistence::PersistenceId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "ProductPersistenceId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<ProductPersistenceId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<ProductPersistenceId>(std::move(name), KindName, guid);
    }
};

} // namespace Brackwell::Dockmere::Products
