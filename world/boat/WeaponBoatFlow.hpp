// The fishing boat's behaviour. The player stepping into the boarding zone
// is seated in the boat, and the joystick steers the boat instead of the
// player. Fish touching the active skin's catch zone are caught while the
// boat has room. When the boat comes back into the pier zone after having
// left it and the joystick rests for the pier delay, the player is put
// ashore and the fish move one by one onto the player's stack, each after
// the player's receive interval; those that do not fit stay on the boat.
// Boarding is ignored while aboard and while a hand-over runs.
//
// Content: "ConfigId" (the boat's "Configs.json" key), "Id" ({"id": ...}, the
// boat's WorldObjectId, which its upgrade spot shares), "Trigger" (the
// boarding zone; its filters admit only the player), "WeaponMotion",
// "WeaponView" ({"ref": ...}, required), "FishId" ({"id": ...}, the fish product).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/boat/WeaponBoatBlackboard.hpp"
#include "world/boat/WeaponBoatSkinView.hpp"
#include "world/boat/WeaponBoatView.hpp"
#include "world/boat/WeaponMotion.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/fish/FishView.hpp"
#include "shell/settings/WorldObjectId.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponBoatFlow : public Platform::ComponentBase<WeaponBoatFlow> {
public:
    using BoardingZone = Gameplay::Triggers::Trigger<Gameplay::Characters::CharacterIdsProvider>;
    // Where the player is put ashore, from the boarding zone.
    static constexpr Platform::Vector3 LandingOffset{0.0f, 0.0f, -10.0f};

    WeaponBoatFlow() = default;
    // A copy has the settings and none of the run-time state.
    WeaponBoatFlow(const WeaponBoatFlow& other)
        : ComponentBase(other), _configId(other._configId), _id(other._id), _trigger(other._trigger),
          _weaponMotion(other._weaponMotion), _weaponView(other._weaponView), _fishId(other._fishId) {}

    const std::string& ConfigId() const { return _configId; }
    const std::shared_ptr<const Gameplay::World::WorldObjectId>& Id() const { return _id; }
    const std::shared_ptr<const Products::ProductPersistenceId>& FishId() const { return _fishId; }
    WeaponBoatView* View() const { return _weaponView.Get(); }
    WeaponMotion* Motion() const { return _weaponMotion.Get(); }

    void Init(std::shared_ptr<WeaponBoatBlackboard> blackboard);
    // Starts listening to the boarding zone, its current occupants included.
    void Run();
    // Catches the fish entering the skin's zone (while the skin is the active one).
    void SetFishTrigger(WeaponBoatSkinView& skin);

    bool IsAboard() const { return _aboard; }
    bool IsGivingFish() const { return _giveFish; }
    bool DeparturedOnce() const { return _departuredOnce; }
    bool IsLandingPending() const { return _interactPier.has_value(); }

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    void PlayerEnter(Gameplay::Characters::CharacterIdsProvider& character);
    void FishCatch(Fishing::FishView& fish);
    void RunPier();
    void StartLanding();
    void CancelLanding();
    void PlayerExit();
    static Platform::Task<> HandOverAsync(Platform::Handle<WeaponBoatFlow> self, Platform::CancellationToken ct);
    static Platform::Task<> GiveFishAsync(Platform::Handle<WeaponBoatFlow> self, Platform::CancellationToken ct);

    std::string _configId;
    std::shared_ptr<const Gameplay::World::WorldObjectId> _id;
    Platform::Handle<BoardingZone> _trigger;
    Platform::Handle<WeaponMotion> _weaponMotion;
    Platform::Handle<WeaponBoatView> _weaponView;
    std::shared_ptr<const Products::ProductPersistenceId> _fishId;

    std::shared_ptr<WeaponBoatBlackboard> _blackboard;
    Platform::Disposable _boarding;
    Platform::CompositeDisposable _fishTriggers;
    Platform::CompositeDisposable _runPier;
    std::optional<Platform::Disposable> _interactPier;
    bool _departuredOnce = false;
    bool _aboard = false;
    bool _giveFish = false;
    Platform::Handle<Platform::GameObject> _player;
    Platform::Handle<Platform::GameObject> _playerParent;
    bool _playerHasStack = false;
    bool _playerWasKinematic = false;
    std::unique_ptr<Platform::CancellationTokenSource> _lifetime = std::make_unique<Platform::CancellationTokenSource>();
};

} // namespace Brackwell::Dockmere::Boat
