// Which flight conditions apply to a departure area now: first its tutorial
// flights in order (the one at the saved count of passed tutorial flights),
// then, once the count has reached the end of that list, for good, the
// conditions of the area level's config, following every level change.
// Reports only changes to a different conditions object. The conditions point
// into the area's config, which outlives this object.
#pragma once

#include <memory>

#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "shell/settings/FlightConditions.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaFlightConditions : public Platform::IDisposable {
public:
    // Follows both values from construction until Dispose.
    DepartureAreaFlightConditions(std::shared_ptr<const Configs::IDepartureAreaConfig> config,
                                  Platform::ReadOnlyReactiveProperty<int> prependingConditionsPassed,
                                  std::shared_ptr<DepartureAreaUpgrades> upgrades);
    ~DepartureAreaFlightConditions() override;

    Platform::ReadOnlyReactiveProperty<const Configs::FlightConditions*> Prop() const { return _conditionsProp.AsReadOnly(); }
    // The seat count of the current conditions.
    Platform::ReadOnlyReactiveProperty<int> SeatCountProp() const { return _seatCountProp.AsReadOnly(); }
    bool IsTutorialOver() const { return _tutorialOver; }

    void Dispose() override;

private:
    void OnPassedCount(int passed);
    void Set(const Configs::FlightConditions* conditions);

    std::shared_ptr<const Configs::IDepartureAreaConfig> _config;
    std::shared_ptr<DepartureAreaUpgrades> _upgrades;
    Platform::ReactiveProperty<const Configs::FlightConditions*> _conditionsProp{nullptr};
    Platform::ReactiveProperty<int> _seatCountProp{0};
    Platform::Disposable _passedSubscription;
    Platform::Disposable _levelSubscription;
    bool _tutorialOver = false;
};

} // namespace Brackwell::Dockmere::Level::Departures
