// The reward pile's sender: a product sender under the area's own level-object
// id, so its saved count is the pile count the flight reward raises. A
// character at the pile takes all of it in one tick; each money item is worth
// the area's reward multiplier in the wallet, and every fall of the count
// shows the amount paid.
// Content: the sender's fields and "View" (a DepartureAreaProductSenderView).
#pragma once

#include <memory>

#include "level/departures/DepartureAreaProductSenderView.hpp"
#include "level/stations/ProductSender.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaProductSender : public Platform::ComponentBase<DepartureAreaProductSender, ProductSender> {
public:
    DepartureAreaProductSender() = default;
    DepartureAreaProductSender(const DepartureAreaProductSender& other) : ComponentBase(other), _view(other._view) {}

    DepartureAreaProductSenderView* View() const { return _view.Get(); }

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

protected:
    void OnInit() override;
    void OnRun() override;
    int GetReceiveTickProductAmount(int amountAvailable) override { return amountAvailable; }
    int GetSendCommonProductMultiplier() override;

private:
    Platform::Handle<DepartureAreaProductSenderView> _view;
    std::shared_ptr<const Configs::IDepartureAreaConfig> _config;
    Platform::Disposable _fallSubscription;
};

} // namespace Brackwell::Dockmere::Level::Departures
