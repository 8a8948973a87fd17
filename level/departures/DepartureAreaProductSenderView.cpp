/*
 * Plays the feedback for one payout, with toast, sound and haptic independent of each other, so
 * that one missing does not stop the rest.
 */
#include "level/departures/DepartureAreaProductSenderView.hpp"

#include "level/departures/DepartureSounds.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaProductSenderView, "DepartureAreaProductSenderView");

void DepartureAreaProductSenderView::Construct(Resolver& resolver) {
    // Both services are optional: an unresolved one stays null, and ShowProductIncome tests for
    // that.
    _vibrationService = resolver.TryResolve<Input::VibrationService>();
    _soundService = resolver.TryResolve<Utils::Sounds::SoundService>();
}

void DepartureAreaProductSenderView::ShowProductIncome(int amount) {
    if (auto* toast = _productToast.Get()) toast->Show(amount);
    // The conditional makes a temporary smart pointer, and binding it to a const reference keeps
    // it alive for the call below. Without a sound service the id is null as well.
    const auto& id = _soundService ? _soundService->Playlist().CashIncome : nullptr;
    DepartureSounds::TryPlay(_soundService.get(), id.get(), "the reward pile's income");
    if (_vibrationService) _vibrationService->VibrateLightImpact();
}

template <class V>
void DepartureAreaProductSenderView::Fields(V& v) {
    v.Required("ProductToast", _productToast);
}

DOCKMERE_FIELDS(DepartureAreaProductSenderView);

} // namespace Brackwell::Dockmere::Level::Departures
