/*
 * Runs a cash machine from level start to claim. OnInit fetches the config, and OnRun hides both
 * views and waits for the service, which must have been injected by then. The first running signal
 * makes StartLifecycles connect the service, the trigger and the views. Trigger events add and
 * remove entries in _inside; a player's entry also starts a per-frame fill and ClaimLoopAsync,
 * which share _progress, the value the view draws. Leaving the zone, or the end of the machine,
 * stops both through EndOccupant.
 */
#include "progression/free_reward/FreeRewardProductSender.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::FreeReward {

using namespace Brackwell::Platform;
using Gameplay::Characters::CharacterIdsProvider;
using Gameplay::Triggers::TriggerReactiveExtensions;

DOCKMERE_REGISTER(Component, FreeRewardProductSender, "FreeRewardProductSender");

// The service, config, progress, occupants and started flag are left at their defaults, so a copy
// has to be injected and initialised itself before it runs. A new scene reference must be added to
// this list or copies will lose it.
FreeRewardProductSender::FreeRewardProductSender(const FreeRewardProductSender& other)
    : ComponentBase<FreeRewardProductSender, Level::LevelObjectBehaviourBase>(other),
      Platform::IInjectable(other),
      _view(other._view),
      _waitingView(other._waitingView),
      _trigger(other._trigger),
      _levelObject(other._levelObject) {}

void FreeRewardProductSender::Construct(Resolver& resolver) { Construct(resolver.Resolve<FreeRewardService>()); }

void FreeRewardProductSender::Construct(std::shared_ptr<FreeRewardService> freeRewardService) {
    if (!freeRewardService) throw ArgumentNull("freeRewardService");
    _freeRewardService = std::move(freeRewardService);
}

void FreeRewardProductSender::HideLevelObject() {
    if (auto* object = _levelObject.Get()) object->SetActive(false);
}

void FreeRewardProductSender::OnInit() { _config = GetConfig<FreeRewardProductSenderConfig>(); }

void FreeRewardProductSender::OnRun() {
    if (auto* view = _view.Get()) view->Hide();
    if (auto* waiting = _waitingView.Get()) waiting->Hide();
    if (!_freeRewardService) throw InvalidOperation("The cash machine '" + GetGameObject().Name() + "' was not injected");
    // The service may report running more than once; StartLifecycles itself ignores repeats, so no
    // state is needed here.
    AddTo(_freeRewardService->IsRunningProp().Subscribe([this](const bool& running) {
              if (running) StartLifecycles();
          }),
          GetGameObject());
}

void FreeRewardProductSender::StartLifecycles() {
    // If running goes true, false, true, the second true stops here. Without the flag each
    // subscription below would be doubled, and so would the reactions to every entry and exit.
    if (_started) return;
    _started = true;
    auto* trigger = _trigger.Get();
    if (!trigger) throw ObjectDisposed("The cash machine's trigger");
    GameObject& owner = GetGameObject();
    // Callbacks hold this handle instead of a raw pointer and look the machine up on each call, so
    // one that arrives after the machine is gone does nothing.
    Handle<FreeRewardProductSender> self(*this);

    // Claims: the zone is open exactly while a reward is available.
    AddTo(_freeRewardService->IsRewardAvailableProp().Subscribe([self](const bool& available) {
              if (auto* machine = self.Get(); machine && machine->_trigger.IsAlive()) {
                  machine->_trigger.Get()->SetEnabled(available);
              }
          }),
          owner);
    AddTo(_freeRewardService->IsRewardedVideoAvailableProp().Subscribe([self](const bool& videoAvailable) {
              if (auto* machine = self.Get()) {
                  if (auto* view = machine->_view.Get()) view->SetRewardedVideoLoading(!videoAvailable);
              }
          }),
          owner);
    AddTo(TriggerReactiveExtensions::OnExitAsObservable(*trigger).Subscribe([self](CharacterIdsProvider* const& who) {
              if (auto* machine = self.Get(); machine && who) machine->OnCharacterExited(*who);
          }),
          owner);
    AddTo(TriggerReactiveExtensions::OnEnterAsObservable(*trigger, true).Subscribe([self](CharacterIdsProvider* const& who) {
              if (auto* machine = self.Get(); machine && who) machine->OnCharacterEntered(*who);
          }),
          owner);
    // Whatever is still running ends with the machine.
    AddTo(Disposable::Create([self] {
              if (auto* machine = self.Get()) {
                  for (auto& occupant : machine->_inside) machine->EndOccupant(*occupant);
                  machine->_inside.clear();
              }
          }),
          owner);

    // Views.
    AddTo(_freeRewardService->IsRewardAvailableProp().Subscribe([self](const bool& available) {
              if (auto* machine = self.Get()) machine->ShowAvailability(available);
          }),
          owner);
    AddTo(_progress.AsReadOnly().Subscribe([self](const float& progress) {
              if (auto* machine = self.Get()) {
                  if (auto* view = machine->_view.Get()) view->UpdateProgress(progress);
              }
          }),
          owner);
    AddTo(_freeRewardService->TimeUntilRewardProp().Subscribe([self](const float& seconds) {
              if (auto* machine = self.Get()) {
                  if (auto* waiting = machine->_waitingView.Get()) waiting->UpdateWatingTime(seconds);
              }
          }),
          owner);
}

// Swaps the two views: the outgoing one is hidden first, and the incoming one gets its reward
// before it is shown, so it does not appear with an old amount. A reward without a product id
// leaves the label and icon as they were, but the view is still shown.
void FreeRewardProductSender::ShowAvailability(bool available) {
    const Rewards::CommonReward reward = _freeRewardService->CalcFreeRewardAmount();
    auto* view = _view.Get();
    auto* waiting = _waitingView.Get();
    if (available) {
        if (waiting) waiting->Hide();
        if (view && reward.ProductPersistenceId) view->SetReward(*reward.ProductPersistenceId, reward.Amount);
        if (view) view->Show();
    } else {
        if (view) view->Hide();
        if (waiting && reward.ProductPersistenceId) waiting->SetReward(*reward.ProductPersistenceId, reward.Amount);
        if (waiting) waiting->Show();
    }
}

void FreeRewardProductSender::OnCharacterEntered(CharacterIdsProvider& character) {
    const auto found = std::find_if(_inside.begin(), _inside.end(),
                                    [&](const auto& occupant) { return occupant->Character.Get() == &character; });
    // A repeated entry by a tracked character is ignored; for the player it would otherwise start
    // a second claim loop and make the fill grow twice as fast.
    if (found != _inside.end()) return;
    auto occupant = std::make_unique<Occupant>();
    occupant->Character = Handle<CharacterIdsProvider>(character);
    occupant->IsPlayer = character.GetGameObject().GetComponent<Gameplay::Player::PlayerCharacterMarker>() != nullptr;
    if (occupant->IsPlayer) {
        // Linking to the destroy token means the claim ends on the player's exit or on the
        // object's destruction, whichever comes first.
        occupant->ClaimCts = CancellationTokenSource::CreateLinked({GetGameObject().DestroyToken()});
        const float delay = _config ? _config->StartRewardedVideoDelay() : 0.0f;
        Handle<FreeRewardProductSender> self(*this);
        auto time = &GetEngine().GetTime();
        occupant->Frame = EveryUpdate().Subscribe([self, delay, time](const std::int64_t&) {
            auto* machine = self.Get();
            if (!machine) return;
            // With a delay of 2 seconds and a frame of 0.5, each step adds 0.25 and four frames
            // fill the bar. A delay of 0 fills it in one frame and avoids dividing by zero.
            const float step = delay > 0 ? time->DeltaTime() / delay : 1.0f;
            // The clamp holds the fill at 1 while the claim loop is still waiting for a video or
            // for the claim to finish.
            machine->_progress.SetValue(std::clamp(machine->_progress.Value() + step, 0.0f, 1.0f));
        });
        Forget(ClaimLoopAsync(occupant->ClaimCts->Token()));
    }
    _inside.push_back(std::move(occupant));
}

void FreeRewardProductSender::OnCharacterExited(CharacterIdsProvider& character) {
    const auto found = std::find_if(_inside.begin(), _inside.end(),
                                    [&](const auto& occupant) { return occupant->Character.Get() == &character; });
    if (found == _inside.end()) return;
    // The entry leaves the list before it is ended, so anything the cancellation sets off already
    // finds the character untracked.
    std::unique_ptr<Occupant> occupant = std::move(*found);
    _inside.erase(found);
    const bool wasPlayer = occupant->IsPlayer;
    EndOccupant(*occupant);
    // The reset follows EndOccupant because the frame subscription must be stopped first, or it
    // could raise the fill again. Other characters' exits leave the player's fill alone.
    if (wasPlayer) _progress.SetValue(0.0f);
}

// Only a player has a ClaimCts, so the null check lets one routine end every kind of occupant.
void FreeRewardProductSender::EndOccupant(Occupant& occupant) {
    occupant.Frame.Dispose();
    if (occupant.ClaimCts && !occupant.ClaimCts->IsDisposed()) occupant.ClaimCts->CancelThenDispose();
}

// Repeats delay, wait for a video, claim, for as long as the player stays. The loop has no exit of
// its own and relies on ct to end whichever wait it is in. The service is held by a shared pointer
// and the machine by a handle, since the machine may be gone when a wait resumes.
Task<> FreeRewardProductSender::ClaimLoopAsync(CancellationToken ct) {
    std::shared_ptr<FreeRewardService> service = _freeRewardService;
    // Read once per entry, from the same config value as the fill, so that the bar and this wait
    // cover the same time.
    const double delay = _config ? static_cast<double>(_config->StartRewardedVideoDelay()) : 0.0;
    Handle<FreeRewardProductSender> self(*this);
    while (true) {
        auto wait = Delay(delay, ct);
        co_await wait;
        auto videoReady = WaitUntil([service] { return service->IsRewardedVideoAvailableProp().Value(); }, ct);
        co_await videoReady;
        Task<bool> claim = service->TryGiveRewardAsync(FreeRewardSource::Atm, ct);
        co_await claim;
        // The claim's result is not looked at: given or not, the fill restarts from 0 and the next
        // offer comes after another full delay.
        if (auto* machine = self.Get()) machine->_progress.SetValue(0.0f);
    }
}

template <class V>
void FreeRewardProductSender::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("View", _view)
        .Required("WaitingView", _waitingView)
        .Required("Trigger", _trigger)
        .Required("LevelObject", _levelObject);
}

DOCKMERE_FIELDS(FreeRewardProductSender);

} // namespace Brackwell::Dockmere::FreeReward
