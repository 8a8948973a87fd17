// Binds the wallet and the currencies it keeps for the project scope.
#pragma once

#include <memory>

#include "platform/di/IInstaller.hpp"
#include "shell/products/CommonProductsData.hpp"

namespace Brackwell::Dockmere::Products {

class ProductsInstaller : public Platform::IInstaller {
public:
    explicit ProductsInstaller(std::shared_ptr<const CommonProductsData> commonProductsData);

    void InstallBindings(Platform::Container& container) override;

private:
    std::shared_ptr<const CommonProductsData> _commonProductsData;
};

} // namespace Brackwell::Dockmere::Products
