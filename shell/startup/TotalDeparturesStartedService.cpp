/*
 * Adds one persisted counter per area into a single reactive total. Run collects the value stream
 * of each area's component and subscribes to their sum, which it writes to _countProp for the
 * readers of CountProp. Dispose cuts that subscription, and the total stays at its last value.
 */
#include "shell/startup/TotalDeparturesStartedService.hpp"

#include "foundation/extensions/ReactiveExtensions.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"

namespace Brackwell::Dockmere::Departures {

TotalDeparturesStartedService::TotalDeparturesStartedService(
    std::shared_ptr<Utils::Persistence::IPersistenceService> persistenceService, AreaIds areaPersistenceIds)
    : _persistenceService(std::move(persistenceService)), _areaPersistenceIds(std::move(areaPersistenceIds)) {}

void TotalDeparturesStartedService::Run() {
    if (_areaPersistenceIds.empty()) return;
    std::vector<Platform::Observable<int>> counts;
    counts.reserve(_areaPersistenceIds.size());
    for (const auto& id : _areaPersistenceIds) {
        // Creates the component for an area that has none yet, so departures counted there later
        // reach the sum as well.
        auto component = Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<
            Persistence::DeparturesStartedPersistentComponent>(*_persistenceService, id);
        counts.push_back(component->ValueProperty().AsObservable());
    }
    // Counts of 2, 0 and 5 give 7; when the 0 becomes 1, the total becomes 8.
    _subscription = Utils::Extensions::LatestSumNonAlloc(std::move(counts)).Subscribe([this](const int& sum) {
        _countProp.SetValue(sum);
    });
}

} // namespace Brackwell::Dockmere::Departures
