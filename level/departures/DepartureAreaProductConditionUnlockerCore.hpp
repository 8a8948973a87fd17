// An unlocker core that opens once some listed departure area's current level
// asks for a product (its config: the product and the areas). An area's level
// is read from its saved upgrades (0 when it has none yet) and clamped to the
// area's level configs; tutorial flights do not count. It has no view of its
// own, reports the amount -1 and, once open, stays open.
// Content: "PersistenceIdProvider" ({"ref": ...}; the UnlockerPersistenceIdProvider
// on its own object when unset).
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "level/unlockers/UnlockerCore.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/AsyncSubject.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/DepartureAreaProductConditionUnlockerConfig.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaProductConditionUnlockerCore
    : public Platform::ComponentBase<DepartureAreaProductConditionUnlockerCore, UnlockerCore>,
      public Platform::IInjectable {
public:
    DepartureAreaProductConditionUnlockerCore() = default;
    // A copy keeps its id provider, not its run-time state.
    DepartureAreaProductConditionUnlockerCore(const DepartureAreaProductConditionUnlockerCore& other)
        : ComponentBase(other), _persistenceIdProvider(other._persistenceIdProvider) {}

    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Utils::Persistence::IPersistenceService> persistenceService);

    void Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) override;
    void SetInitState(UnlockerState) override {}
    void Run() override;
    // InvalidCast when a listed area's config is not a departure area's.
    bool IsUnlocked() const override;
    Platform::Observable<Platform::Unit> OnUnlockAsObservable() const override;
    void ChangeState(UnlockerState) override {}
    void SetUnlockActive(bool) override {}
    int GetAmount() const override { return -1; }
    void Refresh() override;

    template <class V>
    void Fields(V& v);

private:
    void RequireInit() const;

    Platform::Handle<UnlockerPersistenceIdProvider> _persistenceIdProvider;
    std::shared_ptr<Utils::Persistence::IPersistenceService> _persistenceService;
    std::shared_ptr<const Configs::ConfigsData> _configsData;
    std::shared_ptr<const Configs::DepartureAreaProductConditionUnlockerConfig> _unlockerConfig;
    std::shared_ptr<Platform::AsyncSubject<Platform::Unit>> _unlockSubject;
};

} // namespace Brackwell::Dockmere::Level::Departures
