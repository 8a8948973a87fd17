/*
 * Builds the options object together with the container that describes it to the panel. The object
 * owns the container, whose callbacks lead back to the object without owning it.
 */
#include "shell/cheats/CommonProductsCheatOptions.hpp"

namespace Brackwell::Dockmere::Cheats {

std::shared_ptr<CommonProductsCheatOptions> CommonProductsCheatOptions::Create() {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<CommonProductsCheatOptions> options(new CommonProductsCheatOptions());
    // A strong capture would close a cycle of object, container and callback, and none would be
    // freed.
    std::weak_ptr<CommonProductsCheatOptions> weak = options;
    auto container = std::make_shared<Platform::DebugOptionsContainer>();
    container->Category = CategoryName;
    container->Fields.push_back({AmountName,
                                 [weak] {
                                     auto self = weak.lock();
                                     // Once the object is gone the field reads 0 and edits are
                                     // ignored.
                                     return self ? self->Amount() : 0;
                                 },
                                 [weak](int value) {
                                     if (auto self = weak.lock()) self->SetAmount(value);
                                 }});
    container->Buttons.push_back({AddMoneyName, [weak] {
                                      if (auto self = weak.lock()) self->AddMoney();
                                  }});
    options->_container = std::move(container);
    return options;
}

} // namespace Brackwell::Dockmere::Cheats
