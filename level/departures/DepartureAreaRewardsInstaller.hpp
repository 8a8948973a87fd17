// Binds a departure area's flight reward in its sub-container: the reward
// presenter over the area's reward pile (its count is the area's saved
// ProductPersistentComponent) and the departure bonus: the crate's offer
// when the remote setting "ExtraReward" (an int, non-zero is on, off by
// default) is on, else the stub that keeps the crate hidden.
// Content: "RewardStack" (a ProductsStack), "RewardProductPersistenceIdProvider",
// "PersistenceIdProvider" (the area's; the one on its own object when unset),
// "PrimaryRewardFxTemplate" ({"template"}: a ParticleSystem burst),
// "PrimaryRewardFxParent", "SecondaryRewardFxSpawner" (a OneShotFxSpawner),
// "BonusView" (the crate's DepartureBonusView; none: the area offers no bonus).
#pragma once

#include "level/departures/DepartureBonusView.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaRewardsInstaller : public Platform::ComponentBase<DepartureAreaRewardsInstaller>,
                                      public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemsStacking::ProductsStack> _rewardStack;
    Platform::Handle<LevelObjectPersistenceIdProvider> _persistenceIdProvider;
    Platform::Handle<Products::ProductPersistenceIdProvider> _rewardProductPersistenceIdProvider;
    Platform::TemplateRef _primaryRewardFxTemplate;
    Platform::Handle<Platform::GameObject> _primaryRewardFxParent;
    Platform::Handle<Brinewisp::Vfx::OneShotFxSpawner> _secondaryRewardFxSpawner;
    Platform::Handle<DepartureBonusView> _bonusView;
};

} // namespace Brackwell::Dockmere::Level::Departures
