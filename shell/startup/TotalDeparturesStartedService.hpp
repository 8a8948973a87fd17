// The number of departures started over the whole level: the sum of every
// listed departure area's saved departures-started count, kept current as the
// counts change. Locked areas are listed too; their counts are simply 0.
#pragma once

#include <memory>
#include <vector>

#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Departures {

class TotalDeparturesStartedService : public Platform::IDisposable {
public:
    using AreaIds = std::vector<std::shared_ptr<const Level::LevelObjectPersistenceId>>;

    DOCKMERE_INJECT(TotalDeparturesStartedService, std::shared_ptr<Utils::Persistence::IPersistenceService>, AreaIds)
    TotalDeparturesStartedService(std::shared_ptr<Utils::Persistence::IPersistenceService> persistenceService,
                                  AreaIds areaPersistenceIds);

    Platform::ReadOnlyReactiveProperty<int> CountProp() const { return _countProp.AsReadOnly(); }

    // Sums the areas' counts from now on; with no areas the count stays 0.
    void Run();
    void Dispose() override { _subscription.Dispose(); }

private:
    std::shared_ptr<Utils::Persistence::IPersistenceService> _persistenceService;
    AreaIds _areaPersistenceIds;
    Platform::ReactiveProperty<int> _countProp{0};
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Dockmere::Departures
