// The departure bonus while it is switched off: the crate stays hidden and a
// claim completes at once, offering nothing.
#pragma once

#include "level/departures/DepartureBonusView.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class StubDepartureBonusPresenter : public IDepartureBonusPresenter {
public:
    StubDepartureBonusPresenter() = default;
    // An area without a crate passes none.
    explicit StubDepartureBonusPresenter(Platform::Handle<DepartureBonusView> bonusView)
        : _bonusView(std::move(bonusView)) {}

    // Hides the crate.
    void Init() override {
        if (DepartureBonusView* view = _bonusView.Get()) view->Init();
    }
    Platform::Task<> ClaimBonusIfPossibleAsync(int notMultipliedRewardAmount, int rewardMultiplier,
                                               Utils::Analytics::AnalyticsMessage analyticsMessage) override;

private:
    Platform::Handle<DepartureBonusView> _bonusView;
};

} // namespace Brackwell::Dockmere::Level::Departures
