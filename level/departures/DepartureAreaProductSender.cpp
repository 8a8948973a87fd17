/*
 * Pays out the reward pile and reports each payout to the view. OnInit finds the area's config
 * through the sender's own id, and OnRun watches the pile's count and turns each fall into the
 * amount shown. The base sender is set up before this class's part and torn down after it.
 */
#include "level/departures/DepartureAreaProductSender.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/rx/Pair.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaProductSender, "DepartureAreaProductSender");

void DepartureAreaProductSender::OnInit() {
    ProductSender::OnInit();
    // Checked at init, so a pile with a wrong id fails by name before anything is paid out.
    auto config = std::dynamic_pointer_cast<const Configs::IDepartureAreaConfig>(GetConfig<Configs::ConfigBase>());
    if (!config) throw InvalidCast("The reward pile '" + GetGameObject().Name() + "' does not carry a departure area's id");
    _config = std::move(config);
}

void DepartureAreaProductSender::OnRun() {
    ProductSender::OnRun();
    // The callback looks the sender up through a handle at each change and does nothing once it is
    // gone.
    Handle<DepartureAreaProductSender> self(this);
    // Pairs need two counts, so the first value, such as a saved pile, shows no income by itself.
    _fallSubscription = ProductsAmountProp().Pairwise().Subscribe([self](const Pair<int>& pair) {
        auto* sender = self.Get();
        if (!sender) return;
        // A fall from 12 to 0 with a multiplier of 5 shows 60 for a wallet currency and 12 for
        // another product. A rise from 0 to 12 gives -12 and is ignored.
        const int fall = pair.Previous - pair.Current;
        if (fall <= 0) return;
        const auto& product = sender->ProductIdOrNull();
        const bool currency = product && sender->Wallet().Has(*product);
        if (auto* view = sender->_view.Get()) view->ShowProductIncome(currency ? fall * sender->GetSendCommonProductMultiplier() : fall);
    });
}

int DepartureAreaProductSender::GetSendCommonProductMultiplier() {
    if (!_config) throw InvalidOperation("The reward pile '" + GetGameObject().Name() + "' is not initialised");
    return _config->FlightRewardMultiplier();
}

void DepartureAreaProductSender::OnDestroy() {
    // Ended before the base is torn down, so a count change during that shows no income.
    _fallSubscription.Dispose();
    ProductSender::OnDestroy();
}

template <class V>
void DepartureAreaProductSender::Fields(V& v) {
    ProductSender::Fields(v);
    v.Required("View", _view);
}

DOCKMERE_FIELDS(DepartureAreaProductSender);

} // namespace Brackwell::Dockmere::Level::Departures
