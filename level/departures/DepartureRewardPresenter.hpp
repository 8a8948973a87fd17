// Shows a flight's reward: a one-shot effect and a burst of n particles over
// about a second; two seconds later each particle becomes one money item on
// the area's reward pile, flying from where the particle is, and the pile's
// saved count rises by n. The pile always gains exactly n items, also when a
// long frame let particles die or not be born: those items appear in their
// slots. Disposing cancels a presentation still waiting; it then adds nothing.
#pragma once

#include <memory>

#include "world/stacking/ItemStackPushUnit.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level::Departures {

struct DepartureRewardPresenterArgs {
    Platform::Handle<ItemsStacking::ProductsStack> ProductsStack;
    std::shared_ptr<const Products::ProductPersistenceId> ProductPersistenceId;
    std::shared_ptr<Persistence::ProductPersistentComponent> ProductPersistentComponent;
    // Both optional: without a burst the items appear in their slots.
    Platform::TemplateRef PrimaryFxTemplate;
    Platform::Handle<Platform::GameObject> PrimaryFxParent;
    Platform::Handle<Brinewisp::Vfx::OneShotFxSpawner> SecondaryRewardFxSpawner;
};

class DepartureRewardPresenter : public Platform::IDisposable {
public:
    static constexpr float ParticleLifetime = 2.1f;
    static constexpr double SettleDelay = 2.0;

    explicit DepartureRewardPresenter(DepartureRewardPresenterArgs args);
    ~DepartureRewardPresenter() override { Dispose(); }

    // Nothing for n <= 0. A burst simulated in a custom space fails with
    // ArgumentOutOfRange ("Not supported") and adds nothing.
    Platform::Task<> PresentRewardAsync(int notMultipliedRewardAmount);
    void Dispose() override;

private:
    static Platform::Task<> PresentAsync(DepartureRewardPresenter* self, int n, Platform::CancellationToken ct);

    DepartureRewardPresenterArgs _args;
    Platform::CancellationTokenSource _cts;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere::Level::Departures
