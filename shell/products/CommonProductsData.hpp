// The currencies, money above all, in the order the wallet lists them.
#pragma once

#include <vector>

#include "platform/scene_io/DataAsset.hpp"
#include "shell/products/CommonProductData.hpp"

namespace Brackwell::Dockmere::Products {

class CommonProductsData : public Platform::DataAsset {
public:
    CommonProductsData() = default;
    explicit CommonProductsData(std::vector<CommonProductData> products);

    // The first entry with the id; null when the id is no currency.
    const CommonProductData* Get(const ProductPersistenceId& id) const;
    const std::vector<CommonProductData>& GetAll() const { return _products; }

    template <class V>
    void Fields(V& v);

private:
    std::vector<CommonProductData> _products;
};

} // namespace Brackwell::Dockmere::Products
