/*
 * Publishes the current flight conditions and their seat count, driven by two subscriptions used
 * one after the other. The passed count picks a tutorial entry until it runs past the list; from
 * then on the area level decides. Both callbacks capture this, so Dispose, which the destructor
 * also calls, has to end them.
 */
#include "level/departures/DepartureAreaFlightConditions.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DepartureAreaFlightConditions::DepartureAreaFlightConditions(std::shared_ptr<const Configs::IDepartureAreaConfig> config,
                                                             Platform::ReadOnlyReactiveProperty<int> prependingConditionsPassed,
                                                             std::shared_ptr<DepartureAreaUpgrades> upgrades)
    : _config(std::move(config)), _upgrades(std::move(upgrades)) {
    if (!_config) throw Platform::ArgumentNull("config");
    if (!_upgrades) throw Platform::ArgumentNull("upgrades");
    // Subscribing comes last because the callback uses the config and the upgrades checked above.
    _passedSubscription = prependingConditionsPassed.Subscribe([this](const int& passed) { OnPassedCount(passed); });
}

DepartureAreaFlightConditions::~DepartureAreaFlightConditions() { Dispose(); }

void DepartureAreaFlightConditions::Dispose() {
    _passedSubscription.Dispose();
    _levelSubscription.Dispose();
}

void DepartureAreaFlightConditions::OnPassedCount(int passed) {
    // The switch is one-way: a lower count arriving later does not bring the tutorial back.
    if (_tutorialOver) return;
    const auto& tutorial = _config->GetPrependingFlightConditions();
    // With two tutorial entries, counts 0 and 1 pick them and 2 ends the tutorial. An empty list
    // ends it at whatever count comes first, negative ones included.
    if (passed >= 0 && passed < static_cast<int>(tutorial.size())) {
        Set(&tutorial[static_cast<std::size_t>(passed)]);
        return;
    }
    if (passed < 0) {
        // A count below 0 is no count the game writes; it reads as the first tutorial flight.
        if (!tutorial.empty()) {
            Set(&tutorial.front());
            return;
        }
    }
    _tutorialOver = true;
    _levelSubscription = _upgrades->GetLevelProp(Configs::DepartureAreaUpgradeKind::AreaLevel).Subscribe([this](const int&) {
        Set(&_upgrades->GetCurrentLevelConfig().FlightConditions());
    });
}

void DepartureAreaFlightConditions::Set(const Configs::FlightConditions* conditions) {
    // The conditions are written before the seat count, so code reading both between these lines
    // sees the new conditions with the old count. Null conditions give 0 seats.
    _conditionsProp.SetValue(conditions);
    _seatCountProp.SetValue(conditions ? conditions->SeatCount() : 0);
}

} // namespace Brackwell::Dockmere::Level::Departures
