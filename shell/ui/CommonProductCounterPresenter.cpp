/*
 * Binds a counter view to the stored amount of the product that the view itself names. Run
 * validates the view, its product id and the currency, then sets the icon and subscribes to the
 * amount. Dispose, also called by the destructor, ends the subscription.
 */
#include "shell/ui/CommonProductCounterPresenter.hpp"

#include "platform/core/Exceptions.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

CommonProductCounterPresenter::CommonProductCounterPresenter(
    Handle<CommonProductCounterView> view, std::shared_ptr<Products::ICommonProductStorage> storage,
    std::shared_ptr<const Products::CommonProductsData> commonProductsData)
    : _view(std::move(view)), _storage(std::move(storage)), _commonProductsData(std::move(commonProductsData)) {}

CommonProductCounterPresenter::~CommonProductCounterPresenter() { Dispose(); }

void CommonProductCounterPresenter::Run() {
    CommonProductCounterView* view = _view.Get();
    // A missing view is an error only here, at the start; once the counter runs, the callback just
    // skips a view that has gone.
    if (!view) throw ObjectDisposed("CommonProductCounterView");
    const auto& id = view->ProductId();
    if (!id) throw ArgumentNull("productId");
    const Products::CommonProductData* currency = _commonProductsData->Get(*id);
    if (!currency) throw ArgumentOutOfRange("productId", id->Name() + " (" + id->ToString() + ")", "Not found");
    // Fetched before Init, so when the storage throws, the view has not been touched and nothing
    // is subscribed.
    auto amount = Products::CommonProductStorageExtension::Get(*_storage, *id);

    view->Init(currency->Icon());
    // The callback copies this handle and does not capture the presenter, so it depends only on
    // whether the view still exists.
    Handle<CommonProductCounterView> handle = _view;
    _disposable.Add(amount->ValueProperty().Subscribe([handle](const int& value) {
        if (CommonProductCounterView* counter = handle.Get()) counter->SetAmount(value);
    }));
}

void CommonProductCounterPresenter::Dispose() { _disposable.Dispose(); }

} // namespace Brackwell::Dockmere::Ui
