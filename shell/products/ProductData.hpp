// One stackable good: its id and the name and icon the product-unlocked screen shows.
#pragma once

#include <memory>
#include <string>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Products {

class ProductData {
public:
    ProductData() = default;
    ProductData(std::shared_ptr<const ProductPersistenceId> id, std::string readableName, std::string icon = {})
        : _id(std::move(id)), _icon(std::move(icon)), _readableName(std::move(readableName)) {}

    const std::shared_ptr<const ProductPersistenceId>& Id() const { return _id; }
    const std::string& ReadableName() const { return _readableName; }
    // A sprite name, as an Image shows it.
    const std::string& Icon() const { return _icon; }

    // The id is required.
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const ProductPersistenceId> _id;
    std::string _icon;
    std::string _readableName;
};

} // namespace Brackwell::Dockmere::Products
