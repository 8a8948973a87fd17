// On opening, announces the product the spot makes available: the
// product-unlocked screen is shown, the change waits until it has hidden
// itself, and the screen is destroyed.
// Content: "ProductPersistenceIdProvider" ({"ref": ...}, required).
#pragma once

#include <memory>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerShowProductUnlockedScreenView
    : public Platform::ComponentBase<UnlockerShowProductUnlockedScreenView, UnlockerStateView> {
public:
    // Resolves the ProductUnlockedScreenFactory.
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
};

} // namespace Brackwell::Dockmere::Level
