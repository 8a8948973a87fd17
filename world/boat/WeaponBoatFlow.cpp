/*
 * Runs the boat's trips: boarding, catching, landing and handing over the fish. Run listens at the
 * boarding zone; PlayerEnter seats the player, saves what must be restored and starts the pier
 * subscriptions of RunPier. Their landing timer leads to PlayerExit, which puts the player ashore
 * and starts the hand-over, while FishCatch fills the boat through the active skin's zone. _aboard
 * and _giveFish keep a new boarding out during a trip and a hand-over. Callbacks and coroutines
 * hold handles instead of this, and look the boat up again each time they run.
 */
#include "world/boat/WeaponBoatFlow.hpp"

#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/player/PlayerMotion.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::Boat {

using Gameplay::Characters::CharacterBase;
using Gameplay::Characters::CharacterIdsProvider;
using Gameplay::Characters::CharacterView;
using Gameplay::Player::PlayerMotion;
using Gameplay::Triggers::TriggerReactiveExtensions;
using Platform::GameObject;
using Platform::Handle;

DOCKMERE_REGISTER(Component, WeaponBoatFlow, "WeaponBoatFlow");

template <class V>
void WeaponBoatFlow::Fields(V& v) {
    v.Required("ConfigId", _configId)
        .Required("Id", _id)
        .Required("Trigger", _trigger)
        .Required("WeaponMotion", _weaponMotion)
        .Required("WeaponView", _weaponView)
        .Required("FishId", _fishId);
}

DOCKMERE_FIELDS(WeaponBoatFlow);

namespace {

CharacterBase* CharacterOf(GameObject& player) { return player.GetComponentInChildren<CharacterBase>(true); }

// Prefers the stack the character itself uses; the search in the children serves a player without
// a character. Null when neither exists.
ItemsStacking::ProductsStack* StackOf(GameObject& player) {
    auto* character = CharacterOf(player);
    return character ? &character->ProductsStack() : player.GetComponentInChildren<ItemsStacking::ProductsStack>(true);
}

} // namespace

void WeaponBoatFlow::Init(std::shared_ptr<WeaponBoatBlackboard> blackboard) {
    if (!blackboard) throw Platform::ArgumentNull("blackboard");
    _blackboard = blackboard;
    if (auto* view = _weaponView.Get()) view->Init(std::move(blackboard));
}

void WeaponBoatFlow::Run() {
    Platform::Log::Info("Weapon Run");
    auto* zone = _trigger.Get();
    if (!zone) throw Platform::InvalidOperation("The boat " + GetGameObject().Name() + " has no boarding zone");
    Handle<WeaponBoatFlow> self(this);
    _boarding = TriggerReactiveExtensions::OnEnterAsObservable(*zone, true).Subscribe([self](CharacterIdsProvider* character) {
        if (auto* flow = self.Get(); flow && character) flow->PlayerEnter(*character);
    });
}

// Adds one subscription per call and removes none, so several skins can be registered side by
// side; the check for the active skin is made at each event, not here.
void WeaponBoatFlow::SetFishTrigger(WeaponBoatSkinView& skin) {
    Platform::Log::Info("SetTrigger");
    Handle<WeaponBoatFlow> self(this);
    Handle<WeaponBoatSkinView> owner(&skin);
    _fishTriggers.Add(TriggerReactiveExtensions::OnEnterAsObservable<Fishing::FishView>(skin.FishTrigger(), true)
                          .Subscribe([self, owner](Fishing::FishView* fish) {
                              auto* flow = self.Get();
                              auto* view = flow ? flow->View() : nullptr;
                              // Only the active skin's zone catches.
                              if (!fish || !view || view->ActiveSkin() != owner.Get()) return;
                              flow->FishCatch(*fish);
                          }));
}

void WeaponBoatFlow::FishCatch(Fishing::FishView& fish) {
    auto* view = _weaponView.Get();
    // Room is checked before the fish is marked as caught, so a full boat leaves it swimming and
    // free to be caught later.
    if (!view || !view->CanPushProduct(_fishId)) return;
    Fishing::FishFlow* flow = fish.Flow();
    // A fish that enters again before it is gone is not counted twice.
    if (flow && flow->IsCaught()) return;
    if (flow) flow->Catch();
    const Platform::Transform& pose = fish.GetTransform();
    // Must come before Destroy: pose refers to the fish's own transform.
    view->PushProduct({_fishId, true}, pose.Position(), pose.Rotation());
    GameObject& root = flow ? flow->GetGameObject() : fish.GetGameObject();
    GetEngine().Destroy(root);
    Platform::Log::Info("Catch Fish");
}

void WeaponBoatFlow::PlayerEnter(CharacterIdsProvider& character) {
    if (_giveFish || _aboard) return;
    auto* view = _weaponView.Get();
    auto* motion = _weaponMotion.Get();
    // Checked before anything is changed, so a refused boarding leaves the player untouched.
    if (!view || !motion || !view->ActiveSkin()) return;
    GameObject& player = character.GetGameObject();
    // Blocks landing until the boat has left the pier once; otherwise a boat boarded inside the
    // pier zone would start its landing timer at once.
    _departuredOnce = false;
    _player = Handle<GameObject>(&player);
    Platform::Transform* parent = player.GetTransform().Parent();
    // Kept for PlayerExit; an empty handle stands for a player without a parent.
    _playerParent = parent ? Handle<GameObject>(&parent->GetGameObject()) : Handle<GameObject>();

    Platform::Transform& seat = view->GetPlayerPositionOnBoat();
    player.SetParent(&seat.GetGameObject(), false);
    player.GetTransform().SetLocalPosition(Platform::Vector3(0.0f));
    player.GetTransform().SetLocalEulerAngles(Platform::Vector3(0.0f));

    // Off the quay's mesh and out of the way of the controller's collisions
    // while the boat carries it.
    if (auto* playerMotion = player.GetComponent<PlayerMotion>()) {
        playerMotion->SetMoveEnabled(false);
        playerMotion->SetControllerEnabled(false);
    }
    if (auto* body = player.GetComponent<Platform::Rigidbody>()) {
        // Saved so that landing gives back the body's former state instead of assuming it was
        // dynamic.
        _playerWasKinematic = body->IsKinematic();
        body->SetIsKinematic(true);
    }

    auto* stack = StackOf(player);
    // Read before the stack is hidden; PlayerExit uses it to restore the carrying animation.
    _playerHasStack = stack && stack->Count() > 0;
    if (auto* look = player.GetComponentInChildren<CharacterView>(true)) {
        look->Animations().SetRunning(false);
        look->Animations().SetHasStack(false);
    }
    motion->SetMotionEnabled(true);
    if (stack) stack->GetGameObject().SetActive(false);
    _aboard = true;
    RunPier();
}

// Three subscriptions share the landing timer: entering the pier starts it, steering stops it, and
// leaving stops it and sets _departuredOnce. They last for one trip, until PlayerExit clears them.
void WeaponBoatFlow::RunPier() {
    auto* view = _weaponView.Get();
    if (!view) return;
    Handle<WeaponBoatFlow> self(this);
    _runPier.Add(view->OnEnterPierAsObservable().Subscribe([self](WeaponBoatView*) {
        auto* flow = self.Get();
        if (!flow || !flow->_departuredOnce) return;
        if (auto* v = flow->View()) v->SetPierInteracting(true);
        flow->CancelLanding();
        flow->StartLanding();
    }));
    _runPier.Add(Platform::EveryUpdate().Subscribe([self](const std::int64_t&) {
        auto* flow = self.Get();
        auto* v = flow ? flow->View() : nullptr;
        auto* motion = flow ? flow->Motion() : nullptr;
        if (!v || !motion || !flow->_departuredOnce || !v->IsInsidePier()) return;
        // Input beyond the dead zone cancels the landing, and idle input starts a fresh one. With
        // a delay of 2 seconds, steering after 1.5 seconds means another full 2 seconds of rest.
        if (glm::length(motion->InputValue()) > WeaponMotion::InputDeadZone) {
            flow->CancelLanding();
        } else if (!flow->IsLandingPending()) {
            flow->StartLanding();
        }
    }));
    _runPier.Add(view->OnExitPierAsObservable().Subscribe([self](WeaponBoatView*) {
        auto* flow = self.Get();
        if (!flow) return;
        if (auto* v = flow->View()) v->SetPierInteracting(false);
        flow->_departuredOnce = true;
        flow->CancelLanding();
    }));
}

// Expects no landing to be pending: callers cancel the old timer or check for it first.
void WeaponBoatFlow::StartLanding() {
    auto* view = _weaponView.Get();
    if (!view) return;
    Handle<WeaponBoatFlow> self(this);
    _interactPier.emplace(Platform::Timer(view->PierInteractionDelay()).Subscribe([self](const std::int64_t&) {
        if (auto* flow = self.Get()) flow->PlayerExit();
    }));
}

void WeaponBoatFlow::CancelLanding() {
    if (!_interactPier) return;
    // The slot is emptied before the disposal, so code that runs during Dispose already finds no
    // pending landing.
    auto pending = std::move(*_interactPier);
    _interactPier.reset();
    pending.Dispose();
}

void WeaponBoatFlow::PlayerExit() {
    if (!_aboard) return;
    _interactPier.reset();
    // Cleared, not disposed, because the next boarding adds to the same collection.
    _runPier.Clear();
    auto* view = _weaponView.Get();
    // The marker pulsed for the pending landing; it is over.
    if (view) view->SetPierInteracting(false);
    if (auto* motion = _weaponMotion.Get()) motion->SetMotionEnabled(false);
    // Done before the player is looked up, so the boat can be boarded again even if its player no
    // longer exists.
    _aboard = false;
    GameObject* player = _player.Get();
    if (!player) return;

    if (auto* stack = StackOf(*player)) stack->GetGameObject().SetActive(true);
    player->SetParent(_playerParent.Get(), true);
    // The landing spot is measured from the boarding zone, or from the boat itself when the zone
    // is gone.
    const Platform::Vector3 ashore =
        (_trigger.Get() ? _trigger.Get()->GetTransform().Position() : GetTransform().Position()) + LandingOffset;
    player->GetTransform().SetPosition(ashore);
    player->GetTransform().SetRotation(Platform::Math::LookRotation(-Platform::Math::Forward, player->GetTransform().Rotation()));
    if (auto* body = player->GetComponent<Platform::Rigidbody>()) body->SetIsKinematic(_playerWasKinematic);
    if (auto* playerMotion = player->GetComponent<PlayerMotion>()) {
        // Switched on after the move ashore, so the controller's collisions play no part in it,
        // and in the reverse order of boarding.
        playerMotion->SetControllerEnabled(true);
        playerMotion->SetMoveEnabled(true);
    }
    if (auto* look = player->GetComponentInChildren<CharacterView>(true)) look->Animations().SetHasStack(_playerHasStack);

    const int fish = view ? view->CountOfProducts(_fishId) : 0;
    Platform::Log::Info(std::to_string(fish));
    // Boarding stays shut from here until the hand-over has ended.
    _giveFish = true;
    Platform::Forget(HandOverAsync(Handle<WeaponBoatFlow>(this), _lifetime->Token()));
}

// Takes the handle by value, so the coroutine owns its copy across the waits. PlayerExit has
// already set _giveFish, which covers the frame that passes here.
Platform::Task<> WeaponBoatFlow::HandOverAsync(Handle<WeaponBoatFlow> self, Platform::CancellationToken ct) {
    co_await Platform::NextFrame(ct);
    auto giving = GiveFishAsync(self, ct);
    co_await giving;
}

Platform::Task<> WeaponBoatFlow::GiveFishAsync(Handle<WeaponBoatFlow> self, Platform::CancellationToken ct) {
    // The flag drops on every way out, a cancellation or an error included.
    struct Done {
        Handle<WeaponBoatFlow> Flow;
        ~Done() {
            if (auto* flow = Flow.Get()) flow->_giveFish = false;
        }
    } done{self};
    WeaponBoatFlow* flow = self.Get();
    if (!flow) co_return;
    flow->_giveFish = true;
    auto* view = flow->View();
    // Fixed at the start: an upper limit on the passes, not a promise that each one moves a fish.
    const int steps = view ? view->CountOfProducts(flow->_fishId) : 0;
    for (int step = 0; step < steps; ++step) {
        // Everything is looked up again on each pass, since boat, view or player may have gone
        // during the delay.
        flow = self.Get();
        if (!flow) co_return;
        view = flow->View();
        GameObject* player = flow->_player.Get();
        CharacterBase* character = player ? CharacterOf(*player) : nullptr;
        if (!view || !character) co_return;
        Platform::Log::Info(std::to_string(step));
        ItemsStacking::ItemPopResult popped;
        // The player's permission is asked first, so no fish is popped without a taker. A refusal
        // skips the delay too: with 5 fish and room for 3, three are handed over and two stay
        // aboard.
        if (!character->CanReceiveProduct(flow->_fishId) || !view->TryPopProduct(flow->_fishId, popped)) continue;
        character->ProductsStack().Push({flow->_fishId, true}, popped.Position, popped.Rotation);
        const float interval = character->Config() ? character->Config()->ReceiveProductInterval() : 0.0f;
        // Whole milliseconds, fraction dropped: 0.0625 seconds gives 62. Without a character
        // config the wait is 0.
        const auto wait = std::chrono::milliseconds(static_cast<long long>(std::trunc(static_cast<double>(interval) * 1000.0)));
        co_await Platform::Delay(wait, ct);
    }
}

void WeaponBoatFlow::OnDestroy() {
    // Cancels the token given to the hand-over, so a coroutine waiting on it ends instead of going
    // on for a destroyed boat.
    _lifetime->CancelThenDispose();
    _boarding.Dispose();
    _fishTriggers.Dispose();
    _runPier.Dispose();
    CancelLanding();
}

} // namespace Brackwell::Dockmere::Boat
