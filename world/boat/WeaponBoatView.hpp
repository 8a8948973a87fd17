// The fishing boat's look and its pier: one skin per upgrade level (the
// level past the last skin keeps the last), the active skin's fish pile and
// seat, the pier zone that notices the boat and the pier marker that pulses
// while a landing is pending. A level change after the first shows the boat
// being upgraded: input held, the camera on the boat, a puff, the new skin
// carrying the same fish.
//
// Content: "Skins" (skin views in level order), "PierViewTrigger",
// "PierScaleInteractionView", "WeaponBoatFlow" ({"ref": ...}),
// "PierInteractionDelay" (seconds the joystick must rest before landing, 1).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/Task.hpp"
#include "world/boat/WeaponBoatBlackboard.hpp"
#include "world/boat/WeaponBoatSkinView.hpp"
#include "world/boat/WeaponBoatViewTrigger.hpp"
#include "world/interaction/ScaleInteractionView.hpp"
#include "world/stacking/ItemPopResult.hpp"
#include "world/stacking/ItemStackPushUnit.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponBoatFlow;

class WeaponBoatView : public Platform::ComponentBase<WeaponBoatView> {
public:
    using ProductKey = ItemsStacking::ProductKey;

    WeaponBoatView() = default;
    // A copy has the settings and none of the run-time state.
    WeaponBoatView(const WeaponBoatView& other)
        : ComponentBase(other), _skins(other._skins), _pierViewTrigger(other._pierViewTrigger),
          _pierScaleInteractionView(other._pierScaleInteractionView), _pierInteractionDelay(other._pierInteractionDelay),
          _weaponBoatFlow(other._weaponBoatFlow) {}

    // Shows the skin of the saved level at once and follows the level; each
    // skin's catch zone goes to the flow.
    void Init(std::shared_ptr<WeaponBoatBlackboard> blackboard);

    // The current level's capacity; 0 without a config.
    int Capacity() const;
    int CountOfProducts(const ProductKey& id) const;
    bool CanPushProduct(const ProductKey& id) const { return CountOfProducts(id) < Capacity(); }
    // Throws InvalidOperation "Capacity exceeded" when CanPushProduct is false.
    void PushProduct(const ItemsStacking::ItemStackPushUnit<ProductKey>& unit, const Platform::Vector3& fromPosition,
                     const Platform::Quaternion& fromRotation);
    // Top-down; false without a unit of the key (or without a skin).
    bool TryPopProduct(const ProductKey& id, ItemsStacking::ItemPopResult& result);

    // Throw InvalidOperation before the first skin shows.
    Platform::Transform& GetPlayerPositionOnBoat() const;
    Fishing::FishTrigger& GetFishTrigger() const;
    WeaponBoatSkinView* ActiveSkin() const { return _skin.Get(); }
    const std::vector<Platform::Handle<WeaponBoatSkinView>>& Skins() const { return _skins; }

    bool IsInsidePier() const;
    // The boat at the pier now (when it is), then its every arrival.
    Platform::Observable<WeaponBoatView*> OnEnterPierAsObservable() const;
    Platform::Observable<WeaponBoatView*> OnExitPierAsObservable() const;
    void SetPierInteracting(bool interacting);
    float PierInteractionDelay() const { return _pierInteractionDelay; }

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    void ApplySkinView(int level);
    static Platform::Task<> UpgradeSkinAsync(Platform::Handle<WeaponBoatView> self, Platform::Handle<WeaponBoatSkinView> skin,
                                             std::shared_ptr<WeaponBoatBlackboard> blackboard, Platform::CancellationToken ct);
    // Shows skin alone and moves the fish of the skin before onto it, same
    // keys and order, without animation; the skin before is left empty.
    void ChangeSkinView(WeaponBoatSkinView& skin);
    WeaponBoatSkinView& RequireSkin() const;

    std::vector<Platform::Handle<WeaponBoatSkinView>> _skins;
    Platform::Handle<WeaponBoatViewTrigger> _pierViewTrigger;
    Platform::Handle<Utils::ScaleInteractionView> _pierScaleInteractionView;
    float _pierInteractionDelay = 1.0f;
    Platform::Handle<WeaponBoatFlow> _weaponBoatFlow;

    std::shared_ptr<WeaponBoatBlackboard> _blackboard;
    Platform::Handle<WeaponBoatSkinView> _skin;
    std::unique_ptr<Platform::CancellationTokenSource> _upgrade;
    Platform::Disposable _levelSubscription;
};

} // namespace Brackwell::Dockmere::Boat
