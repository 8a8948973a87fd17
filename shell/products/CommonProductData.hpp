// One currency: its id, its icon and the amount a first launch starts with.
#pragma once

#include <memory>
#include <string>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Products {

class CommonProductData {
public:
    CommonProductData() = default;
    CommonProductData(std::shared_ptr<const ProductPersistenceId> id, int initialAmount, std::string icon = {})
        : _id(std::move(id)), _initialAmount(initialAmount), _icon(std::move(icon)) {}

    const std::shared_ptr<const ProductPersistenceId>& Id() const { return _id; }
    int InitialAmount() const { return _initialAmount; }
    // A sprite name, as an Image shows it.
    const std::string& Icon() const { return _icon; }

    // The id is required; the initial amount not negative.
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const ProductPersistenceId> _id;
    int _initialAmount = 0;
    std::string _icon;
};

} // namespace Brackwell::Dockmere::Products
