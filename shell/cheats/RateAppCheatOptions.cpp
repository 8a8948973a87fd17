/*
 * Ties one panel button to the object's request stream, through a container the object owns; a
 * press carries no value.
 */
#include "shell/cheats/RateAppCheatOptions.hpp"

namespace Brackwell::Dockmere::Cheats {

std::shared_ptr<RateAppCheatOptions> RateAppCheatOptions::Create() {
    std::shared_ptr<RateAppCheatOptions> options(new RateAppCheatOptions());
    // Captured strongly, the object would be kept alive by the callback inside its own container.
    std::weak_ptr<RateAppCheatOptions> weak = options;
    auto container = std::make_shared<Platform::DebugOptionsContainer>();
    container->Category = CategoryName;
    container->Buttons.push_back({RequestRateAppName, [weak] {
                                      if (auto self = weak.lock()) self->RequestRateApp();
                                  }});
    options->_container = std::move(container);
    return options;
}

} // namespace Brackwell::Dockmere::Cheats
