// Keeps a currency counter in step with the wallet: the currency's icon once,
// then its amount at once and on every change, until disposed.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/ui/CommonProductCounterView.hpp"

namespace Brackwell::Dockmere::Ui {

class CommonProductCounterPresenter : public Platform::IDisposable {
public:
    CommonProductCounterPresenter(Platform::Handle<CommonProductCounterView> view,
                                  std::shared_ptr<Products::ICommonProductStorage> storage,
                                  std::shared_ptr<const Products::CommonProductsData> commonProductsData);
    DOCKMERE_INJECT(CommonProductCounterPresenter, Platform::Handle<CommonProductCounterView>,
                    std::shared_ptr<Products::ICommonProductStorage>, std::shared_ptr<const Products::CommonProductsData>)
    ~CommonProductCounterPresenter() override;

    // Throws ArgumentOutOfRange ("productId", the product, "Not found") when
    // the view's product is no currency, and the wallet's "Not found" when
    // the wallet has no amount for it.
    void Run();
    void Dispose() override;

private:
    Platform::Handle<CommonProductCounterView> _view;
    std::shared_ptr<Products::ICommonProductStorage> _storage;
    std::shared_ptr<const Products::CommonProductsData> _commonProductsData;
    Platform::CompositeDisposable _disposable;
};

} // namespace Brackwell::Dockmere::Ui
