// What the reward pile shows when a character collects it: the toast with the
// amount paid, the cash sound and one light haptic.
// Content: "ProductToast" (reference, required).
#pragma once

#include <memory>

#include "foundation/sounds/SoundService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/input/VibrationService.hpp"
#include "shell/ui/ProductToast.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaProductSenderView : public Platform::ComponentBase<DepartureAreaProductSenderView>,
                                       public Platform::IInjectable {
public:
    void Construct(Platform::Resolver& resolver) override;

    void ShowProductIncome(int amount);
    Ui::ProductToast* Toast() const { return _productToast.Get(); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Ui::ProductToast> _productToast;
    std::shared_ptr<Input::VibrationService> _vibrationService;
    std::shared_ptr<Utils::Sounds::SoundService> _soundService;
};

} // namespace Brackwell::Dockmere::Level::Departures
