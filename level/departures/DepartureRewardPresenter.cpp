/*
 * Turns a reward amount into items on the pile, with a particle burst as their visible source.
 * PresentRewardAsync checks for disposal and hands over to PresentAsync, which starts the effects,
 * waits for the particles to settle, reads their poses and pushes one item per unit. Disposal
 * cancels through the shared token, and the wait is the one point where a started presentation can
 * be interrupted.
 */
#include "level/departures/DepartureRewardPresenter.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

// The effect parts are left unchecked because a presentation works without them.
DepartureRewardPresenter::DepartureRewardPresenter(DepartureRewardPresenterArgs args) : _args(std::move(args)) {
    if (!_args.ProductsStack) throw ArgumentNull("ProductsStack");
    if (!_args.ProductPersistenceId) throw ArgumentNull("ProductPersistenceId");
    if (!_args.ProductPersistentComponent) throw ArgumentNull("ProductPersistentComponent");
}

void DepartureRewardPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cts.CancelThenDispose();
}

// Not a coroutine itself, so the disposed error is thrown at the call and not from the returned
// task.
Task<> DepartureRewardPresenter::PresentRewardAsync(int notMultipliedRewardAmount) {
    if (_disposed) throw ObjectDisposed("DepartureRewardPresenter");
    return PresentAsync(this, notMultipliedRewardAmount, _cts.Token());
}

namespace {

// Destroys the burst effect on every way out of a presentation.
struct BurstGuard {
    // Held as a handle, so a burst that has already gone reads as null and is not destroyed twice.
    Handle<GameObject> Burst;
    ~BurstGuard() {
        if (auto* burst = Burst.Get()) Destroy(*burst);
    }
};

} // namespace

Task<> DepartureRewardPresenter::PresentAsync(DepartureRewardPresenter* self, int n, CancellationToken ct) {
    // Leaving here also keeps 1 / n below from dividing by zero.
    if (n <= 0) co_return;
    ct.ThrowIfCancellationRequested();
    const DepartureRewardPresenterArgs& args = self->_args;
    if (auto* secondary = args.SecondaryRewardFxSpawner.Get()) secondary->Play();

    BurstGuard guard;
    ParticleSystem* system = nullptr;
    if (args.PrimaryFxTemplate) {
        GameObject& burst = args.PrimaryFxTemplate.Instantiate(args.PrimaryFxParent.Get());
        guard.Burst = Handle<GameObject>(&burst);
        system = burst.GetComponent<ParticleSystem>();
        if (system) {
            // Raises a template's lower particle limit, which would cut the burst short: a limit
            // of 30 with n = 50 becomes 50.
            system->SetMaxParticles(std::max(system->MaxParticles(), n));
            // Slightly longer than SettleDelay, so the first particles are still alive when they
            // are read.
            system->SetStartLifetime(ParticleLifetime);
            // One particle per cycle, n cycles, 1/n s apart: for n = 20 one every 0.05 s, the last
            // at 0.95 s.
            ParticleBurst first{0.0f, 1, n, 1.0f / static_cast<float>(n)};
            if (system->Bursts().empty()) {
                system->SetBursts({first});
            } else {
                system->SetBurst(0, first);
            }
            system->Play();
        }
    }
    co_await Delay(SettleDelay, ct);

    // The burst may have gone with its parent meanwhile.
    system = guard.Burst.Get() ? guard.Burst.Get()->GetComponent<ParticleSystem>() : nullptr;
    std::vector<Particle> particles;
    const int alive = system ? system->GetParticles(particles) : 0;
    // Tested before the first push, so a failure leaves both pile and count unchanged.
    if (system && alive > 0 && system->Space() == SimulationSpace::Custom) {
        throw ArgumentOutOfRange("simulationSpace", "Custom", "Not supported");
    }
    auto* pile = args.ProductsStack.Get();
    if (!pile) throw InvalidOperation("The reward pile is gone");
    const ItemsStacking::ItemStackPushUnit<ItemsStacking::ProductKey> unit{args.ProductPersistenceId, true};
    for (int i = 0; i < n; ++i) {
        // With n = 20 and 18 alive, items 0 to 17 start from particles and the last two are pushed
        // without a pose.
        if (i < alive) {
            const Particle& p = particles[static_cast<std::size_t>(i)];
            Vector3 position = p.Position;
            Quaternion rotation = Math::Euler(p.Rotation3D);
            // Local particle poses are relative to the burst object and must be turned into world
            // poses for the pile.
            if (system->Space() == SimulationSpace::Local) {
                const Transform& t = system->GetGameObject().GetTransform();
                position = t.TransformPoint(position);
                rotation = t.Rotation() * rotation;
            }
            pile->Push(unit, position, rotation);
        } else {
            pile->Push(unit);
        }
    }
    // No wait lies between the delay and this line, so a cancellation cannot leave items pushed
    // but not counted.
    args.ProductPersistentComponent->SetValue(args.ProductPersistentComponent->Value() + n);
}

} // namespace Brackwell::Dockmere::Level::Departures
