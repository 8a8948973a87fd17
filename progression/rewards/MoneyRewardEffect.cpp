/*
 * Plays a paid reward as two overlapping parts: a particle burst drawn to the player's anchor and
 * a toast showing the amount. PlayAsync starts the burst, runs the toast meanwhile, and then waits
 * for the burst. Pools and pooled objects are held through handles and looked at again after a
 * wait, since the scene may have destroyed them in between.
 */
#include "progression/rewards/MoneyRewardEffect.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "shell/effects/VfxEarnProduct.hpp"
#include "shell/ui/ProductToast.hpp"
#include "world/characters/CharacterBase.hpp"

namespace Brackwell::Dockmere::Rewards {

using namespace Brackwell::Platform;

namespace {

// Turns an absent character into an exception before any pooled object has been taken.
Gameplay::Characters::CharacterBase& RequirePlayer(const Gameplay::Player::IPlayerCharacterService& player) {
    auto* character = player.Character();
    if (!character) throw InvalidOperation("A money reward's effect needs the player character");
    return *character;
}

// Pops the burst, plays it and waits for its stop; the stop stream is
// subscribed before the emission so a burst that ends at once is not missed.
Task<> PlayBurstAsync(Handle<Utils::Pools::ObjectPoolBehaviour> pool, Handle<GameObject> target, Vector3 at,
                      int particles, CancellationToken ct) {
    auto* vfxPool = pool.Get();
    if (!vfxPool) throw ObjectDisposed("MoneyVfxPoolBehaviour");
    GameObject& burstObject = vfxPool->Pop(true);
    Handle<GameObject> burst(burstObject);
    auto* effect = burstObject.GetComponent<Brinewisp::Vfx::VfxEarnProduct>();
    if (!effect) {
        // Given back before the throw, or the popped object would be lost to its pool.
        vfxPool->Push(burstObject);
        throw InvalidOperation("The money burst '" + burstObject.Name() + "' has no VfxEarnProduct");
    }
    burstObject.GetTransform().SetPosition(at);
    effect->SetAttractionTarget(target);
    Task<Unit> stopped = FirstAsync(effect->OnStopAsObservable(), ct);
    effect->Emit(particles);
    co_await stopped;
    // Pool and burst may each have gone during the wait, so the return happens only when both are
    // still there.
    if (auto* back = pool.Get(); back && burst.IsAlive()) back->Push(*burst.Get());
}

} // namespace

Task<> MoneyRewardEffect::PlayAsync(RewardEffectParams params,
                                    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> player, int amount,
                                    CancellationToken ct) {
    if (!player) throw ArgumentNull("player");
    ct.ThrowIfCancellationRequested();
    auto& character = RequirePlayer(*player);
    // The amount sets the particle count within the range: with bounds 1 and 30, a reward of 12
    // gives 12 particles and one of 500 gives 30. The inner max is needed because std::clamp is
    // undefined when the low bound is above the high one.
    const int particles = std::clamp(amount, params.MinMoneyParticlesAmount,
                                     std::max(params.MinMoneyParticlesAmount, params.MaxMoneyParticlesAmount));
    Handle<GameObject> anchor(character.CommonProductsFlightAnchor().GetGameObject());
    // Held and not awaited yet, so the toast can appear while the burst plays.
    Task<> burst = PlayBurstAsync(params.MoneyVfxPoolBehaviour, anchor, character.GetGameObject().GetTransform().Position(),
                                  particles, ct);

    auto* toastPool = params.MoneyToastPoolBehaviour.Get();
    if (!toastPool) throw ObjectDisposed("MoneyToastPoolBehaviour");
    // Asked for again instead of reusing the earlier reference; with no character there is nowhere
    // to put the toast, so only the burst is waited for.
    auto* now = player->Character();
    if (!now) {
        co_await burst;
        co_return;
    }
    GameObject& toastObject = toastPool->Pop(true);
    Handle<GameObject> toastHandle(toastObject);
    auto* toast = toastObject.GetComponent<Ui::ProductToast>();
    if (!toast) {
        toastPool->Push(toastObject);
        throw InvalidOperation("The money toast '" + toastObject.Name() + "' has no ProductToast");
    }
    toastObject.GetTransform().SetPosition(now->GetGameObject().GetTransform().Position() +
                                           Vector3(0.0f, ToastHeight, 0.0f));
    // Subscribed before Show, as a toast that finished at once would otherwise go unnoticed and
    // leave this wait hanging.
    Task<Unit> shown = FirstAsync(toast->OnShownAsObservable(), ct);
    toast->Show(amount);
    co_await shown;
    if (auto* back = params.MoneyToastPoolBehaviour.Get(); back && toastHandle.IsAlive()) back->Push(*toastHandle.Get());
    // A failure inside the burst surfaces here, after the toast has been dealt with.
    co_await burst;
}

} // namespace Brackwell::Dockmere::Rewards
