/*
 * Shows one boat skin at a time according to the level and keeps the fish pile with it. Init
 * subscribes to the level, and its values go through ApplySkinView: the first skin is put up
 * directly, later ones by UpgradeSkinAsync, both through ChangeSkinView. That method moves the
 * fish and then sets _skin, which the count, push, pop, seat and catch-zone calls read. Until a
 * skin is set, count and pop answer with nothing while the others throw. OnDestroy cancels a
 * running upgrade and ends the subscription.
 */
#include "world/boat/WeaponBoatView.hpp"

#include "foundation/camera/CameraTargetingHandleAsyncExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "world/boat/WeaponBoatFlow.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::Boat {

using Gameplay::Triggers::TriggerReactiveExtensions;

DOCKMERE_REGISTER(Component, WeaponBoatView, "WeaponBoatView");

template <class V>
void WeaponBoatView::Fields(V& v) {
    v.Field("Skins", _skins)
        .Field("PierViewTrigger", _pierViewTrigger)
        .Field("PierScaleInteractionView", _pierScaleInteractionView)
        .Field("PierInteractionDelay", _pierInteractionDelay)
        .Field("WeaponBoatFlow", _weaponBoatFlow);
}

DOCKMERE_FIELDS(WeaponBoatView);

void WeaponBoatView::Init(std::shared_ptr<WeaponBoatBlackboard> blackboard) {
    if (!blackboard) throw Platform::ArgumentNull("blackboard");
    _blackboard = std::move(blackboard);
    Platform::Handle<WeaponBoatView> self(this);
    // The callback holds a handle instead of a bare pointer, so a level value arriving after the
    // view is gone finds null and does nothing.
    _levelSubscription = _blackboard->GetUpgradeLevelProp()->ValueProperty().Subscribe([self](const int& level) {
        if (auto* view = self.Get()) view->ApplySkinView(level);
    });
    if (auto* flow = _weaponBoatFlow.Get()) {
        // The zones of all skins are handed over here, not just the active one's, so a later skin
        // change has nothing to subscribe.
        for (const auto& skin : _skins) {
            if (auto* s = skin.Get()) flow->SetFishTrigger(*s);
        }
    }
}

// Before Init there is no blackboard, so the capacity is 0 and CanPushProduct refuses every key.
int WeaponBoatView::Capacity() const {
    const auto* level = _blackboard ? _blackboard->GetUpgradeConfig() : nullptr;
    return level ? level->Capacity : 0;
}

int WeaponBoatView::CountOfProducts(const ProductKey& id) const {
    auto* skin = _skin.Get();
    return skin ? skin->ProductStack().CountOf(id) : 0;
}

void WeaponBoatView::PushProduct(const ItemsStacking::ItemStackPushUnit<ProductKey>& unit,
                                 const Platform::Vector3& fromPosition, const Platform::Quaternion& fromRotation) {
    // With capacity 3 and 3 units of the key aboard, 3 < 3 is false and the push throws. With no
    // skin yet the count is 0, so this check can pass and RequireSkin throws instead.
    if (!CanPushProduct(unit.Key)) throw Platform::InvalidOperation("Capacity exceeded");
    RequireSkin().ProductStack().Push(unit, fromPosition, fromRotation);
}

bool WeaponBoatView::TryPopProduct(const ProductKey& id, ItemsStacking::ItemPopResult& result) {
    auto* skin = _skin.Get();
    if (!skin) {
        // Clears the result so that a caller reusing the variable does not see the unit of an
        // earlier pop.
        result = ItemsStacking::ItemPopResult{};
        return false;
    }
    return skin->ProductStack().TryPop(id, result);
}

WeaponBoatSkinView& WeaponBoatView::RequireSkin() const {
    auto* skin = _skin.Get();
    if (!skin) throw Platform::InvalidOperation("The boat " + GetGameObject().Name() + " shows no skin yet");
    return *skin;
}

Platform::Transform& WeaponBoatView::GetPlayerPositionOnBoat() const { return RequireSkin().PlayerPosition(); }

Fishing::FishTrigger& WeaponBoatView::GetFishTrigger() const { return RequireSkin().FishTrigger(); }

bool WeaponBoatView::IsInsidePier() const {
    auto* pier = _pierViewTrigger.Get();
    return pier && pier->Contains(*this);
}

Platform::Observable<WeaponBoatView*> WeaponBoatView::OnEnterPierAsObservable() const {
    auto* pier = _pierViewTrigger.Get();
    // Without a pier zone the stream stays silent, so subscribers need no null check of their own.
    if (!pier) return Platform::Never<WeaponBoatView*>();
    return TriggerReactiveExtensions::OnEnterAsObservable<WeaponBoatView>(*pier, true);
}

Platform::Observable<WeaponBoatView*> WeaponBoatView::OnExitPierAsObservable() const {
    auto* pier = _pierViewTrigger.Get();
    if (!pier) return Platform::Never<WeaponBoatView*>();
    return TriggerReactiveExtensions::OnExitAsObservable<WeaponBoatView>(*pier);
}

void WeaponBoatView::SetPierInteracting(bool interacting) {
    if (auto* marker = _pierScaleInteractionView.Get()) marker->SetInteracting(interacting);
}

void WeaponBoatView::ApplySkinView(int level) {
    if (_skins.empty()) return;
    // With three skins, level 5 gives min(5, 2) = 2 and level -1 gives 0. The sign is tested
    // before the cast, since -1 as size_t would be huge and pick the last skin.
    const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), _skins.size() - 1);
    Platform::Handle<WeaponBoatSkinView> skin = _skins[index];
    // Levels past the last skin map to the same one, so going from level 2 to 3 with three skins
    // stops here and plays no upgrade.
    if (!skin.Get() || skin.Get() == _skin.Get()) return;
    // Each change gets its own token source, so a newer level cancels the upgrade still running
    // without cancelling itself.
    if (_upgrade) _upgrade->CancelThenDispose();
    _upgrade = std::make_unique<Platform::CancellationTokenSource>();
    if (!_skin.Get()) {
        ChangeSkinView(*skin.Get());
        return;
    }
    // The task gets handles and its own share of the blackboard, so the services it uses outlive
    // the view if the boat is destroyed midway.
    Platform::Forget(UpgradeSkinAsync(Platform::Handle<WeaponBoatView>(this), skin, _blackboard, _upgrade->Token()));
}

Platform::Task<> WeaponBoatView::UpgradeSkinAsync(Platform::Handle<WeaponBoatView> self,
                                                  Platform::Handle<WeaponBoatSkinView> skin,
                                                  std::shared_ptr<WeaponBoatBlackboard> blackboard,
                                                  Platform::CancellationToken ct) {
    // Both are let go on every way out: the block on its destruction, the
    // focus when its handle goes.
    Platform::Disposable block;
    if (blackboard->PlayerInputService) block = blackboard->PlayerInputService->CreateBlock();
    std::unique_ptr<Cameras::ICameraTargetingHandle> focus;
    if (blackboard->CameraTargetingService) {
        focus = blackboard->CameraTargetingService->Enqueue(self.Get()->GetTransform());
        auto focused = Cameras::CameraTargetingHandleAsyncExtension::WaitForFocusAsync(*focus, ct);
        co_await focused;
    }
    // The view or the skin may have been destroyed while the camera was moving, so both handles
    // are looked up again after the wait.
    auto* view = self.Get();
    auto* next = skin.Get();
    if (!view || !next) co_return;
    if (auto* vfx = blackboard->VfxService.get(); vfx && vfx->Playlist() && vfx->Playlist()->UpgradeBoatPuff) {
        Platform::Forget(vfx->PlayOnceAsync(vfx->Playlist()->UpgradeBoatPuff, view->GetTransform().Position(),
                                            Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
    }
    view->ChangeSkinView(*next);
    // Input stays blocked and the camera stays on the boat for one more second, so the new skin is
    // seen before control returns.
    co_await Platform::Delay(1.0, ct);
    if (focus) focus->Finish();
}

void WeaponBoatView::ChangeSkinView(WeaponBoatSkinView& skin) {
    for (const auto& s : _skins) {
        if (auto* other = s.Get()) other->GetGameObject().SetActive(false);
    }
    skin.GetGameObject().SetActive(true);
    // The test against the same skin matters: without it the loop would push into the pile it is
    // reading, and the drain below would then empty it.
    if (auto* before = _skin.Get(); before && before != &skin) {
        auto& from = before->ProductStack();
        auto& to = skin.ProductStack();
        // All keys are copied before the drain, because popping removes them from the pile they
        // are read from.
        for (const auto& key : from.GetItems()) to.Push(ItemsStacking::ItemStackPushUnit<ProductKey>{key, false});
        // The old skin must not keep copies of the fish now on the new one.
        ProductKey key;
        ItemsStacking::ItemPopResult popped;
        while (from.TryPopFirst(key, popped)) {
        }
    }
    // Set last, because the move above still needs _skin to find the pile of the skin before.
    _skin = Platform::Handle<WeaponBoatSkinView>(&skin);
}

void WeaponBoatView::OnDestroy() {
    if (_upgrade) _upgrade->CancelThenDispose();
    _upgrade.reset();
    _levelSubscription.Dispose();
}

} // namespace Brackwell::Dockmere::Boat
