#include "level/departures/DepartureAreaRewardsInstaller.hpp"

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/departures/DepartureRewardPresenter.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "level/departures/StubDepartureBonusPresenter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Utils::Persistence::IPersistenceService;
using Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, DepartureAreaRewardsInstaller, "DepartureAreaRewardsInstaller");

void DepartureAreaRewardsInstaller::InstallBindings(Container& container) {
    const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
    if (!provider || !provider->Id()) throw ArgumentNull("PersistenceIdProvider: the departure area has no id");
    const auto* product = _rewardProductPersistenceIdProvider.Get();
    if (!product || !product->Id()) throw ArgumentNull("RewardProductPersistenceIdProvider");
    if (!_rewardStack) throw ArgumentNull("RewardStack");
    std::shared_ptr<const LevelObjectPersistenceId> areaId = provider->Id();
    DepartureRewardPresenterArgs args{_rewardStack, product->Id(), nullptr, _primaryRewardFxTemplate, _primaryRewardFxParent,
                                      _secondaryRewardFxSpawner};
    container.Bind<DepartureRewardPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([args, areaId](Resolver& resolver) {
            DepartureRewardPresenterArgs made = args;
            made.ProductPersistentComponent = PersistenceServiceExtension::GetOrAddComponent<Persistence::ProductPersistentComponent>(
                *resolver.Resolve<IPersistenceService>(), areaId);
            return std::make_shared<DepartureRewardPresenter>(std::move(made));
        })
        .AsSingle();
    // The real bonus (a crate offered for a video) is switched off by default;
    // until it exists the stub stands for it in every case.
    container.Bind<StubDepartureBonusPresenter>()
        .To<IDepartureBonusPresenter>()
        .FromFactory([](Resolver&) { return std::make_shared<StubDepartureBonusPresenter>(); })
        .AsSingle();
}

template <class V>
void DepartureAreaRewardsInstaller::Fields(V& v) {
    v.Required("RewardStack", _rewardStack)
        .Field("PersistenceIdProvider", _persistenceIdProvider)
        .Required("RewardProductPersistenceIdProvider", _rewardProductPersistenceIdProvider)
        .Field("PrimaryRewardFxTemplate", _primaryRewardFxTemplate)
        .Field("PrimaryRewardFxParent", _primaryRewardFxParent)
        .Field("SecondaryRewardFxSpawner", _secondaryRewardFxSpawner);
}

DOCKMERE_FIELDS(DepartureAreaRewardsInstaller);

} // namespace Brackwell::Dockmere::Level::Departures
