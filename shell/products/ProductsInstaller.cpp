/*
 * Puts the currency list and the storage that keeps their amounts into a container as single
 * shared objects. The list is bound as a ready instance, checked for null at construction, while
 * the storage is bound by type.
 */
#include "shell/products/ProductsInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "shell/products/CommonProductStorage.hpp"

namespace Brackwell::Dockmere::Products {

ProductsInstaller::ProductsInstaller(std::shared_ptr<const CommonProductsData> commonProductsData)
    : _commonProductsData(std::move(commonProductsData)) {
    if (!_commonProductsData) throw Platform::ArgumentNull("commonProductsData");
}

void ProductsInstaller::InstallBindings(Platform::Container& container) {
    // The container holds mutable pointers only; the loaded asset offers
    // nothing that changes it.
    container.Bind<CommonProductsData>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<CommonProductsData>(_commonProductsData))
        .AsSingle();
    // Binding does not call Init; that still has to happen once the save file is read.
    container.Bind<CommonProductStorage>().To<ICommonProductStorage>().AsSingle();
}

} // namespace Brackwell::Dockmere::Products
