// An unlocker that opens once the listed departure areas ask for a product.
#pragma once

#include <memory>
#include <vector>

#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Configs {

class DepartureAreaProductConditionUnlockerConfig : public ConfigBase {
public:
    DepartureAreaProductConditionUnlockerConfig() = default;

    const std::shared_ptr<const Products::ProductPersistenceId>& ProductPersistenceId() const { return _productPersistenceId; }
    const std::vector<std::shared_ptr<const Level::LevelObjectPersistenceId>>& DepartureAreaPersistenceIds() const {
        return _departureAreaPersistenceIds;
    }

    // The product and every listed area are required.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::shared_ptr<const Products::ProductPersistenceId> _productPersistenceId;
    std::vector<std::shared_ptr<const Level::LevelObjectPersistenceId>> _departureAreaPersistenceIds;
};

} // namespace Brackwell::Dockmere::Configs
