// One stackable good: its id and the name the product-unlocked screen shows.
#pragma once

#include <memory>
#include <string>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Products {

class ProductData {
public:
    ProductData() = default;
    ProductData(std::shared_ptr<const ProductPersistenceId> id, std::string readableName, std::string icon = {})
        : _id(std::move(id)), _readableName(std::move(readableName)), _icon(std::move(icon)) {}

    const std::shared_ptr<const ProductPersistenceId>& Id() const { return _id; }
    const std::string& ReadableName() const { return _readableName; }
    // The sprite name toasts and screens show for the product.
    const std::string& Icon() const { return _icon; }

    // The id is required.
    void ReadFields(Platform::FieldReader& reader);

private:
    std::shared_ptr<const ProductPersistenceId> _id;
    std::string _readableName;
    std::string _icon;
};

} // namespace Brackwell::Dockmere::Products
