/*
 * Finds out whether one of the configured departure areas needs a product at its current level,
 * and signals the opening through a subject. Construct supplies the saved objects and Init the
 * config and the subject; both must have run before the other calls, which RequireInit checks. Run
 * makes the first check and Refresh repeats it on demand. IsUnlocked works the answer out anew
 * from saved levels and configs at each call, while the subject remembers that the opening was
 * signalled.
 */
#include "level/departures/DepartureAreaProductConditionUnlockerCore.hpp"

#include <algorithm>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/DepartureAreaUpgradePersistentComponent.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaProductConditionUnlockerCore, "DepartureAreaProductConditionUnlockerCore");

void DepartureAreaProductConditionUnlockerCore::Construct(Resolver& resolver) {
    Construct(resolver.Resolve<Utils::Persistence::IPersistenceService>());
}

void DepartureAreaProductConditionUnlockerCore::Construct(std::shared_ptr<Utils::Persistence::IPersistenceService> persistenceService) {
    if (!persistenceService) throw ArgumentNull("persistenceService");
    _persistenceService = std::move(persistenceService);
}

void DepartureAreaProductConditionUnlockerCore::Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) {
    if (!configsData) throw ArgumentNull("configsData");
    const UnlockerPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<UnlockerPersistenceIdProvider>();
    // The id is the key to the unlocker's config, so without one Init stops before any field is
    // set.
    if (!provider || !provider->Id()) throw InvalidOperation("The unlocker core on '" + GetGameObject().Name() + "' has no id");
    _configsData = configsData;
    _unlockerConfig = configsData->Get<Configs::DepartureAreaProductConditionUnlockerConfig>(*provider->Id());
    // Made here, so a subscriber has to come after Init; a second Init would start a new subject
    // that earlier subscribers do not follow.
    _unlockSubject = std::make_shared<AsyncSubject<Unit>>();
}

// Tells the two missing steps apart: the first error means Init has not run, the second that
// Construct has not.
void DepartureAreaProductConditionUnlockerCore::RequireInit() const {
    if (!_unlockerConfig || !_unlockSubject) throw InvalidOperation("The unlocker core on '" + GetGameObject().Name() + "' is used before Init");
    if (!_persistenceService) throw InvalidOperation("The unlocker core on '" + GetGameObject().Name() + "' was not injected");
}

bool DepartureAreaProductConditionUnlockerCore::IsUnlocked() const {
    RequireInit();
    const auto& product = _unlockerConfig->ProductPersistenceId();
    for (const auto& areaId : _unlockerConfig->DepartureAreaPersistenceIds()) {
        // Stays 0 when the area has no saved upgrades, so its first level config is judged.
        int level = 0;
        std::shared_ptr<Persistence::DepartureAreaUpgradePersistentComponent> upgrades;
        if (Utils::Persistence::PersistenceServiceExtension::TryGetComponent(*_persistenceService, areaId, upgrades))
            level = upgrades->GetLevel(Configs::DepartureAreaUpgradeKind::AreaLevel);
        // Fetched by the common base and then cast, so an id of another kind of config is reported
        // by name.
        auto config = std::dynamic_pointer_cast<const Configs::IDepartureAreaConfig>(_configsData->Get<Configs::ConfigBase>(*areaId));
        if (!config) throw InvalidCast("The config of id " + areaId->ToString() + " is not a departure area's config");
        const auto& levels = config->GetLevelConfigs();
        // Clamping needs an upper bound of at least 0, and an empty list would give -1.
        if (levels.empty()) continue;
        // With 3 level configs a saved level of 5 reads index 2, and a negative one reads index 0.
        level = std::clamp(level, 0, static_cast<int>(levels.size()) - 1);
        for (const auto& condition : levels[static_cast<std::size_t>(level)].FlightConditions().ProductConditions()) {
            // One match in one area is enough, so the remaining areas are not read. An unlocker
            // config without a product never matches.
            if (product && product->Equals(condition.ProductPersistenceId().get())) return true;
        }
    }
    return false;
}

void DepartureAreaProductConditionUnlockerCore::Run() {
    RequireInit();
    if (IsUnlocked()) _unlockSubject->OnNextAndComplete();
}

void DepartureAreaProductConditionUnlockerCore::Refresh() {
    RequireInit();
    // The completed check comes first: it keeps the signal from being sent again and saves the
    // walk through the areas once open.
    if (!_unlockSubject->IsCompleted() && IsUnlocked()) _unlockSubject->OnNextAndComplete();
}

Observable<Unit> DepartureAreaProductConditionUnlockerCore::OnUnlockAsObservable() const {
    RequireInit();
    return _unlockSubject->AsObservable();
}

template <class V>
void DepartureAreaProductConditionUnlockerCore::Fields(V& v) {
    UnlockerCore::Fields(v);
    // Read as an optional field, since Init can fall back to a provider on the same object.
    v.Field("PersistenceIdProvider", _persistenceIdProvider);
}

DOCKMERE_FIELDS(DepartureAreaProductConditionUnlockerCore);

} // namespace Brackwell::Dockmere::Level::Departures
