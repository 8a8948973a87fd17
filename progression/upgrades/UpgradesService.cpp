/*
 * Builds the blackboard that a spot's view and interactable work from, and starts the spots.
 * CreateBlackboard joins the flow's id and config entry with the saved level and paid amount kept
 * under that id, and adds the wallet, pools and other services, which are the same for all spots.
 * Run needs the blackboards to exist already, since it takes each id from there.
 */
#include "progression/upgrades/UpgradesService.hpp"

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "progression/upgrades/UpgradeFlow.hpp"

namespace Brackwell::Brinewisp::Upgrades {

using Utils::Persistence::PersistenceServiceExtension;

// The base is initialised first, so args.Root is read before args is moved into _args.
UpgradesService::UpgradesService(UpgradeServiceArgs args, std::shared_ptr<Dockmere::Products::ICommonProductStorage> wallet,
                                 std::shared_ptr<Utils::Persistence::IPersistenceService> persistence,
                                 std::shared_ptr<Dockmere::Ui::ToastsService> toasts, std::shared_ptr<ProductPools> pools,
                                 std::shared_ptr<Utils::Configs::RemoteConfigsService> configs,
                                 std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting,
                                 std::shared_ptr<Dockmere::Input::IMotionInputBlockService> motionInputBlock,
                                 std::shared_ptr<Utils::Analytics::IAnalyticsService> analytics)
    : WorldObjectsServiceBase(args.Root),
      _args(std::move(args)),
      _wallet(std::move(wallet)),
      _persistence(std::move(persistence)),
      _toasts(std::move(toasts)),
      _pools(std::move(pools)),
      _configs(std::move(configs)),
      _cameraTargeting(std::move(cameraTargeting)),
      _motionInputBlock(std::move(motionInputBlock)),
      _analytics(std::move(analytics)) {
    // The members are tested because the parameters have been moved from by now. Toasts, camera
    // targeting and motion input block are not tested and reach the blackboard as they are, null
    // included.
    if (!_args.RequiredConsumableId) throw Platform::ArgumentNull("RequiredConsumableId");
    if (!_wallet) throw Platform::ArgumentNull("wallet");
    if (!_persistence) throw Platform::ArgumentNull("persistence");
    if (!_pools) throw Platform::ArgumentNull("pools");
    if (!_configs) throw Platform::ArgumentNull("configs");
    if (!_analytics) throw Platform::ArgumentNull("analytics");
}

void UpgradesService::Run() {
    // A flow without a blackboard or id is passed over, not treated as an error.
    for (Flow* flow : Flows()) {
        const auto& blackboard = flow->Blackboard();
        if (blackboard && blackboard->Id) RunObject(*blackboard->Id);
    }
}

std::shared_ptr<UpgradeBlackboard> UpgradesService::CreateBlackboard(Flow& flow) {
    // The base hands over a general flow, while the config key and id exist only on UpgradeFlow,
    // so any other kind of flow under the root is refused with its object's name.
    auto* spot = dynamic_cast<UpgradeFlow*>(&flow);
    if (!spot) throw Platform::InvalidOperation("The world object " + flow.GetGameObject().Name() + " is no upgrade spot");
    if (!spot->Id()) throw Platform::ArgumentNull("Id of the upgrade spot " + flow.GetGameObject().Name());
    auto blackboard = std::make_shared<UpgradeBlackboard>();
    blackboard->Id = spot->Id();
    const std::shared_ptr<const Utils::Persistence::PersistenceId> savedId = spot->Id();
    // The spot's id doubles as the key of its saved object, which is made here if absent, before
    // the components are fetched from it below.
    PersistenceServiceExtension::GetOrCreate(*_persistence, savedId);
    // A missing entry leaves the spot without levels; an entry of the wrong
    // shape throws FormatError here.
    if (!_configs->TryGet(spot->ConfigId(), blackboard->Config)) {
        Utils::Logging::TypeTaggedLogger<UpgradesService>::SelfLogError(
            "Configs.json has no entry '" + spot->ConfigId() + "' for the upgrade spot " + flow.GetGameObject().Name() +
            ": it has no levels to show or buy");
        // Set back to empty so that nothing from the failed lookup remains. Upgrade is then null,
        // and the spot still gets a full blackboard.
        blackboard->Config = UpgradeConfig{};
    }
    // Level and paid amount are fetched with the same id and so belong to one saved object. Values
    // already saved are taken up again; a component is added only where there is none.
    blackboard->UpgradeLevelPersistence =
        PersistenceServiceExtension::GetOrAddComponent<Dockmere::Persistence::UpgradePersistentComponent>(*_persistence,
                                                                                                         savedId);
    blackboard->UpgradeConsumablesPersistence =
        PersistenceServiceExtension::GetOrAddComponent<Dockmere::Persistence::UpgradeConsumablesPersistentComponent>(
            *_persistence, savedId);
    blackboard->RequiredConsumableId = _args.RequiredConsumableId;
    blackboard->ConsumablesService = _wallet;
    blackboard->ToastService = _toasts;
    blackboard->ConsumablesPool = _pools;
    blackboard->CameraTargetingService = _cameraTargeting;
    blackboard->PlayerInputService = _motionInputBlock;
    blackboard->AnalyticsService = _analytics;
    return blackboard;
}

} // namespace Brackwell::Brinewisp::Upgrades
