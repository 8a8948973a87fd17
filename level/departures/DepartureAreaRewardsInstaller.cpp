/*
 * Turns the reward fields set in a departure area's content into container bindings. The required
 * content is checked while installing, but the presenters are built later, inside factories,
 * because they need services that only the resolver can give. The factories capture handles and
 * ids by value, so none of them refers back to the installer. The reward presenter and the crate's
 * bonus presenter work on the same pile, product and area id. Users of the bonus ask for
 * IDepartureBonusPresenter, whose factory picks the real presenter or the stub.
 */
#include "level/departures/DepartureAreaRewardsInstaller.hpp"

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/departures/DepartureBonusPresenter.hpp"
#include "level/departures/DepartureRewardPresenter.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "level/departures/StubDepartureBonusPresenter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/ads/DockmereRewardedVideoPlacements.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/ConfigsServiceExtension.hpp"
#include "shell/settings/DockmereConfigKeys.hpp"
#include "shell/settings/IConfigsService.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Utils::Persistence::IPersistenceService;
using Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, DepartureAreaRewardsInstaller, "DepartureAreaRewardsInstaller");

// Does its checks before the first Bind, so an area with missing content throws without leaving
// some of its bindings in the container.
void DepartureAreaRewardsInstaller::InstallBindings(Container& container) {
    const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    // The own object is searched only when the field gives no provider. A provider that is set but
    // has no id is not replaced by this search; it ends in the throw below.
    if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
    if (!provider || !provider->Id()) throw ArgumentNull("PersistenceIdProvider: the departure area has no id");
    const auto* product = _rewardProductPersistenceIdProvider.Get();
    if (!product || !product->Id()) throw ArgumentNull("RewardProductPersistenceIdProvider");
    if (!_rewardStack) throw ArgumentNull("RewardStack");
    std::shared_ptr<const LevelObjectPersistenceId> areaId = provider->Id();
    // The null is the place of ProductPersistentComponent, which comes from the persistence
    // service and so can't be had until the factory runs.
    DepartureRewardPresenterArgs args{_rewardStack, product->Id(), nullptr, _primaryRewardFxTemplate, _primaryRewardFxParent,
                                      _secondaryRewardFxSpawner};
    container.Bind<DepartureRewardPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([args, areaId](Resolver& resolver) {
            // The captured args are const inside the lambda, so the factory fills in a copy and
            // moves that copy into the presenter.
            DepartureRewardPresenterArgs made = args;
            // Gets the component or adds it under the area's id, so an area with nothing saved yet
            // works too. The bonus factory below asks for the same component type with the same
            // id.
            made.ProductPersistentComponent = PersistenceServiceExtension::GetOrAddComponent<Persistence::ProductPersistentComponent>(
                *resolver.Resolve<IPersistenceService>(), areaId);
            return std::make_shared<DepartureRewardPresenter>(std::move(made));
        })
        .AsSingle();
    // The bonus is chosen when the area first asks for it: the remote setting
    // switches the crate's offer on; off (the default), or in an area without
    // a crate, the stub keeps the crate hidden and offers nothing.
    Handle<DepartureBonusView> bonusView = _bonusView;
    // Local copies of the members let the lambdas capture them without capturing this.
    Handle<ItemsStacking::ProductsStack> rewardStack = _rewardStack;
    std::shared_ptr<const Products::ProductPersistenceId> rewardProduct = product->Id();
    // The services below are resolved only when this factory runs. An area that gets the stub
    // through IDepartureBonusPresenter does not ask for the rewarded video service here.
    container.Bind<DepartureBonusPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([bonusView, rewardStack, rewardProduct, areaId](Resolver& resolver) {
            DepartureBonusPresenterArgs bonus;
            bonus.View = bonusView;
            bonus.ProductsStack = rewardStack;
            bonus.ProductPersistenceId = rewardProduct;
            bonus.ProductPersistentComponent = PersistenceServiceExtension::GetOrAddComponent<Persistence::ProductPersistentComponent>(
                *resolver.Resolve<IPersistenceService>(), areaId);
            // The offer's own placement, "departure_area_<tag>_bonus".
            auto config = resolver.TryResolve<Configs::IDepartureAreaConfig>();
            // The config is optional at this point: without one the placement is made from an
            // empty tag instead of throwing.
            bonus.RewardedVideoPlacement = Ads::DockmereRewardedVideoPlacements::GetDepartureBonus(
                config ? std::string_view(config->Tag()) : std::string_view());
            bonus.RewardedVideoService = resolver.Resolve<Utils::Ads::IRewardedVideoService>();
            bonus.TotalDeparturesStartedService = resolver.Resolve<Dockmere::Departures::TotalDeparturesStartedService>();
            bonus.AnalyticsService = resolver.Resolve<Utils::Analytics::IAnalyticsService>();
            return std::make_shared<DepartureBonusPresenter>(std::move(bonus));
        })
        .AsSingle();
    container.Bind<StubDepartureBonusPresenter>()
        .ToSelf()
        .FromFactory([bonusView](Resolver&) { return std::make_shared<StubDepartureBonusPresenter>(bonusView); })
        .AsSingle();
    // Whether there is a crate is settled at install time, while the remote setting is read when
    // the factory below runs.
    const bool hasCrate = static_cast<bool>(_bonusView);
    container.Bind<IDepartureBonusPresenter>()
        .ToSelf()
        .FromFactory([hasCrate](Resolver& resolver) -> std::shared_ptr<IDepartureBonusPresenter> {
            auto configs = resolver.Resolve<Settings::IConfigsService>();
            const bool enabled = Settings::ConfigsServiceExtension::GetBooleanFromIntOrDefault(
                *configs, Settings::DockmereConfigKeys::DepartureBonusEnabled, false);
            // Both conditions must hold: setting on with a crate gives the real presenter, setting
            // on without a crate gives the stub. Each return resolves its own class only, so
            // choosing one does not build the other.
            if (enabled && hasCrate) return resolver.Resolve<DepartureBonusPresenter>();
            return resolver.Resolve<StubDepartureBonusPresenter>();
        })
        .AsSingle();
}

// The two Required fields are ones InstallBindings also throws on when they are empty.
// PersistenceIdProvider may be left out because of the search on the own object, and BonusView
// because the stub takes over. The effect fields are passed to the reward presenter as they are,
// set or not.
template <class V>
void DepartureAreaRewardsInstaller::Fields(V& v) {
    v.Required("RewardStack", _rewardStack)
        .Field("PersistenceIdProvider", _persistenceIdProvider)
        .Required("RewardProductPersistenceIdProvider", _rewardProductPersistenceIdProvider)
        .Field("PrimaryRewardFxTemplate", _primaryRewardFxTemplate)
        .Field("PrimaryRewardFxParent", _primaryRewardFxParent)
        .Field("SecondaryRewardFxSpawner", _secondaryRewardFxSpawner)
        .Field("BonusView", _bonusView);
}

DOCKMERE_FIELDS(DepartureAreaRewardsInstaller);

} // namespace Brackwell::Dockmere::Level::Departures
