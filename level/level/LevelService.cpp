/*
 * Sorts the unlockers under the level root into any-order ones and an ordered chain, keeps the
 * targets of locked ones out of the registry, and initialises and runs the rest. Init must come
 * before Run, and each is accepted once. Run starts one waiting task per locked any-order unlocker
 * and one task that walks the chain; both lead to OpenAsync, which plays the opening, brings freed
 * targets into play and then tells subscribers. The held-object list links the two phases: Init
 * fills it and openings drain it. Disposal cancels the token those tasks share.
 */
#include "level/level/LevelService.hpp"

#include <algorithm>
#include <string>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/analytics/AnalyticsKeys.hpp"
#include "shell/analytics/AnalyticsParameters.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using Analytics::AnalyticsKeys;
using Analytics::AnalyticsParameters;

namespace {

// The interface itself carries no name, so a cast to Component finds the object's name for the
// log; a behaviour that is no component shows as a question mark.
std::string NameOf(const ILevelObjectBehaviour& behaviour) {
    if (const auto* component = dynamic_cast<const Component*>(&behaviour)) return component->GetGameObject().Name();
    return "?";
}

} // namespace

// The destructor takes back this increment even when an await inside the scope throws. A count
// left above 0 would keep RefreshUnlockersAsync waiting until its token is cancelled.
LevelService::StateChangeScope::StateChangeScope(ReactiveProperty<int>& counter) : _counter(counter) {
    _counter.SetValue(_counter.Value() + 1);
}

LevelService::StateChangeScope::~StateChangeScope() { _counter.SetValue(_counter.Value() - 1); }

LevelService::LevelService(LevelServiceArgs args, std::shared_ptr<const Configs::ConfigsData> configs,
                           std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService> analyticsService,
                           std::shared_ptr<ILevelLinkCheck> linkCheck)
    : _args(std::move(args)), _configs(std::move(configs)), _analyticsService(std::move(analyticsService)),
      _linkCheck(std::move(linkCheck)) {
    if (!_configs) throw ArgumentNull("configs");
    if (!_analyticsService) throw ArgumentNull("analyticsService");
}

LevelService::~LevelService() { Dispose(); }

void LevelService::Dispose() {
    // The destructor calls Dispose as well, so an explicit call beforehand must leave nothing for
    // the second one to do.
    if (_disposed) return;
    _disposed = true;
    _disposeCts.CancelThenDispose();
}

void LevelService::Init() {
    if (_initialised) throw InvalidOperation("The level service is initialised once");
    // Set before anything can fail, so an Init that throws part way cannot be tried again on the
    // same service.
    _initialised = true;
    GameObject* root = _args.Root.Get();
    if (!root) throw InvalidOperation("The level service has no level root");
    // Before anything is registered: a wrongly wired level does not start.
    if (_linkCheck) _linkCheck->Check(*root);

    // 1. Every unlocker active now; inactive ones stay out for the run.
    std::vector<Handle<Unlocker>> unlockers;
    for (Unlocker* unlocker : root->GetComponentsInChildren<Unlocker>()) {
        unlocker->Init(_configs);
        unlockers.emplace_back(unlocker);
    }

    // 2. Split by the unlock order.
    for (const auto& handle : unlockers) {
        Unlocker& unlocker = *handle.Get();
        // With no unlock order each unlocker gets -1 and joins the any-order list. Otherwise an
        // order of 0 or more puts it in the chain, which the map keeps sorted by that number.
        const int order = _args.UnlockOrder ? _args.UnlockOrder->FindOrder(*unlocker.GetPersistenceId()) : -1;
        if (order < 0) {
            _anyOrderUnlockers.push_back(handle);
            continue;
        }
        // The order is the map key, and emplace would silently drop a second unlocker with the
        // same key, so the clash is raised with both object names.
        if (_orderedUnlockers.contains(order)) {
            throw InvalidOperation("Two active unlockers have the ordered id '" + unlocker.GetReadableName() + "': '" +
                                   _orderedUnlockers.at(order)->GetGameObject().Name() + "' and '" +
                                   unlocker.GetGameObject().Name() + "'");
        }
        _orderedUnlockers.emplace(order, handle);
    }

    // 3. Any-order unlockers show their own state.
    for (const auto& handle : _anyOrderUnlockers) {
        Unlocker& unlocker = *handle.Get();
        if (unlocker.IsUnlocked()) {
            unlocker.SetInitState(UnlockerState::NotLocking);
        } else {
            unlocker.SetInitState(UnlockerState::Locking);
            HoldTargets(unlocker);
        }
    }

    // 4. Ordered ones: open up to the first locked one, which is Locking;
    // every later one waits its turn unseen, holding its targets.
    bool allOpenSoFar = true;
    // With orders 0 to 3 of which 0 and 2 are unlocked, 0 becomes NotLocking, 1 Locking, and 2 and
    // 3 NotVisible. Number 2 holds its targets although it is unlocked; RunOrderedLoopAsync opens
    // it when its turn comes.
    for (const auto& [order, handle] : _orderedUnlockers) {
        Unlocker& unlocker = *handle.Get();
        if (allOpenSoFar && unlocker.IsUnlocked()) {
            unlocker.SetInitState(UnlockerState::NotLocking);
            continue;
        }
        unlocker.SetInitState(allOpenSoFar ? UnlockerState::Locking : UnlockerState::NotVisible);
        allOpenSoFar = false;
        HoldTargets(unlocker);
    }

    // 5./6. The registry, in scene order: exactly the unlockers initialised
    // above (an activation view may have hidden or shown one since), and
    // every level object active now that no unlocker holds back. The
    // initial states have switched their activation views already.
    for (ILevelObjectBehaviour* behaviour : root->GetComponentsInChildren<ILevelObjectBehaviour>(true)) {
        if (auto* unlocker = dynamic_cast<Unlocker*>(behaviour)) {
            // Unlockers enter only the full registry and not _behaviours: they had their Init
            // above, and the two unlock loops call their Run.
            if (std::any_of(unlockers.begin(), unlockers.end(), [unlocker](const auto& h) { return h.Get() == unlocker; }))
                _allBehaviours.emplace_back(behaviour);
            continue;
        }
        auto* component = dynamic_cast<Component*>(behaviour);
        if (component && !component->GetGameObject().ActiveInHierarchy()) continue;
        // A held object joins neither list, so its Init waits until BringTargetsIntoPlay adds it.
        if (FindHeld(behaviour) != _lockedObjectsBuffer.end()) continue;
        if (IsRegistered(behaviour)) continue;
        _allBehaviours.emplace_back(behaviour);
        _behaviours.emplace_back(behaviour);
    }

    // 7. Initialise the objects in play; one that fails is logged and leaves
    // the registry, and the others go on.
    const auto toInit = _behaviours;
    for (const auto& handle : toInit) {
        if (ILevelObjectBehaviour* behaviour = handle.Get()) InitRegistered(*behaviour);
    }
}

void LevelService::Run() {
    if (!_initialised) throw InvalidOperation("The level service runs after Init");
    if (_running) throw InvalidOperation("The level service runs once");
    _running = true;
    CancellationToken ct = _disposeCts.Token();
    Forget(RunAnyOrderLoopAsync(ct));
    Forget(RunOrderedLoopAsync(ct));
    // An opening can append to _behaviours while objects are being run, so this too walks a copy.
    // Objects added after the copy is taken get their Run from BringTargetsIntoPlay.
    const auto toRun = _behaviours;
    for (const auto& handle : toRun) {
        if (ILevelObjectBehaviour* behaviour = handle.Get()) RunRegistered(*behaviour);
    }
}

bool LevelService::IsHeldBack(const ILevelObjectBehaviour& behaviour) const {
    return std::any_of(_lockedObjectsBuffer.begin(), _lockedObjectsBuffer.end(),
                       [&](const HeldObject& held) { return held.Object.Get() == &behaviour; });
}

// Keeps one entry per object with a list of its holders. If unlockers A and B share a target, the
// first call creates the entry with A and the second only adds B, so the target waits for both.
void LevelService::HoldTargets(Unlocker& unlocker) {
    for (const auto& target : unlocker.GetTargetObjects()) {
        LevelObjectBehaviourBase* object = target.Get();
        if (!object) continue;
        Log::Info("Level: '" + unlocker.GetGameObject().Name() + "' holds back '" + object->GetGameObject().Name() + "'");
        auto it = FindHeld(object);
        if (it == _lockedObjectsBuffer.end()) {
            _lockedObjectsBuffer.push_back({Handle<ILevelObjectBehaviour>(object), {}});
            // The push_back may reallocate the vector, so the iterator is taken afresh from its
            // end.
            it = std::prev(_lockedObjectsBuffer.end());
        }
        it->Holders.emplace_back(unlocker);
    }
}

std::vector<LevelService::HeldObject>::iterator LevelService::FindHeld(const ILevelObjectBehaviour* behaviour) {
    return std::find_if(_lockedObjectsBuffer.begin(), _lockedObjectsBuffer.end(),
                        [behaviour](const HeldObject& held) { return held.Object.Get() == behaviour; });
}

// Searching _allBehaviours is enough, because an object added to _behaviours is also added there
// and Unregister removes it from both.
bool LevelService::IsRegistered(const ILevelObjectBehaviour* behaviour) const {
    return std::any_of(_allBehaviours.begin(), _allBehaviours.end(),
                       [behaviour](const auto& h) { return h.Get() == behaviour; });
}

void LevelService::Unregister(const ILevelObjectBehaviour* behaviour) {
    std::erase_if(_allBehaviours, [behaviour](const auto& h) { return h.Get() == behaviour; });
    std::erase_if(_behaviours, [behaviour](const auto& h) { return h.Get() == behaviour; });
}

// Callers put the object in both lists first. The guard turns an exception from Init into false,
// which lets their loops go on with the next object.
bool LevelService::InitRegistered(ILevelObjectBehaviour& behaviour) {
    const bool ok = ErrorGuard::Run("LevelService", [&] { behaviour.Init(_configs); });
    if (!ok) {
        Log::Error("Level: '" + NameOf(behaviour) + "' failed to initialise and stays out of play");
        Unregister(&behaviour);
    }
    return ok;
}

// Unlike a failed Init, a failed Run leaves the object in the registry.
void LevelService::RunRegistered(ILevelObjectBehaviour& behaviour) {
    if (!ErrorGuard::Run("LevelService", [&] { behaviour.Run(); }))
        Log::Error("Level: '" + NameOf(behaviour) + "' failed to start running");
}

void LevelService::BringTargetsIntoPlay(Unlocker& unlocker) {
    for (const auto& target : unlocker.GetTargetObjects()) {
        LevelObjectBehaviourBase* object = target.Get();
        // Listed twice, or shared with an unlocker that brought it in already.
        if (!object || IsRegistered(object)) continue;
        auto held = FindHeld(object);
        if (held != _lockedObjectsBuffer.end()) {
            // A destroyed holder counts as open, so it cannot block the object for good. With A
            // open and B locked the object stays held until B opens. The test reads IsUnlocked and
            // not the shown state, so a chain unlocker that is unlocked but still waiting its turn
            // does not block either.
            const bool allOpen = std::all_of(held->Holders.begin(), held->Holders.end(), [](const auto& h) {
                const Unlocker* holder = h.Get();
                return !holder || holder->IsUnlocked();
            });
            if (!allOpen) continue;
            _lockedObjectsBuffer.erase(held);
        }
        // Added before Init, so the object is already listed while its own Init runs; if that
        // fails, InitRegistered takes it out again and Run is skipped.
        _allBehaviours.emplace_back(object);
        _behaviours.emplace_back(object);
        if (InitRegistered(*object)) RunRegistered(*object);
    }
}

Task<> LevelService::RefreshUnlockersAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const auto anyOrder = _anyOrderUnlockers;
    for (const auto& handle : anyOrder)
        if (Unlocker* unlocker = handle.Get()) unlocker->Refresh();
    const auto ordered = _orderedUnlockers;
    for (const auto& [order, handle] : ordered)
        if (Unlocker* unlocker = handle.Get()) unlocker->Refresh();
    // The count is shared by the whole service, so this also waits for sequences that were playing
    // before the call.
    co_await WaitUntil([this] { return _changingStateUnlockerCountProp.Value() <= 0; }, ct);
}

Task<> LevelService::RunAnyOrderLoopAsync(CancellationToken ct) {
    const auto unlockers = _anyOrderUnlockers;
    for (const auto& handle : unlockers) {
        Unlocker* unlocker = handle.Get();
        if (!unlocker) continue;
        unlocker->Run();
        // Each locked spot waits on its own; an error ends that spot's task
        // only and is logged by the task library.
        if (unlocker->State() != UnlockerState::NotLocking) Forget(RunAnyOrderUnlockerAsync(handle, ct));
    }
    // Nothing above is awaited, so this statement is what makes the function a coroutine.
    co_return;
}

// The handle is taken by value because this task outlives the loop, and the local list, that
// started it.
Task<> LevelService::RunAnyOrderUnlockerAsync(Handle<Unlocker> handle, CancellationToken ct) {
    Unlocker* unlocker = handle.Get();
    if (!unlocker) co_return;
    co_await FirstAsync(unlocker->OnUnlockAsObservable(), ct);
    co_await OpenAsync(handle, ct);
}

Task<> LevelService::RunOrderedLoopAsync(CancellationToken ct) {
    const auto ordered = _orderedUnlockers;
    // The whole chain is run before the first wait, so later unlockers are already running while
    // an earlier one is still locked.
    for (const auto& [order, handle] : ordered)
        if (Unlocker* unlocker = handle.Get()) unlocker->Run();
    // One pass awaits its opening to the end, so the next unlocker turns to Locking only after the
    // previous one has brought its targets into play.
    for (const auto& [order, handle] : ordered) {
        Unlocker* unlocker = handle.Get();
        if (!unlocker) continue;
        // Open since Init: passed over.
        if (unlocker->State() == UnlockerState::NotLocking) continue;
        // One that opened while it waited its turn plays its opening at once.
        if (!unlocker->IsUnlocked()) {
            {
                // The inner block ends the scope before the wait for the unlock; otherwise the
                // count would stay above 0 for as long as the spot is locked.
                StateChangeScope scope(_changingStateUnlockerCountProp);
                co_await unlocker->ChangeStateAsync(UnlockerState::Locking, ct);
            }
            // The object may be destroyed during the await, so the handle is asked again before
            // the pointer is used.
            unlocker = handle.Get();
            if (!unlocker) continue;
            co_await FirstAsync(unlocker->OnUnlockAsObservable(), ct);
        }
        co_await OpenAsync(handle, ct);
    }
}

Task<> LevelService::OpenAsync(Handle<Unlocker> handle, CancellationToken ct) {
    Unlocker* unlocker = handle.Get();
    if (!unlocker) co_return;
    ::Brackwell::Utils::Analytics::AnalyticsMessage message;
    message.Add(std::string(AnalyticsParameters::Name), unlocker->GetReadableName());
    message.Add(std::string(AnalyticsParameters::Amount), unlocker->GetAmount());
    // Reported before the sequence plays, so an opening cancelled part way has still been counted.
    _analyticsService->ReportEvent(AnalyticsKeys::Unlock, &message);
    {
        StateChangeScope scope(_changingStateUnlockerCountProp);
        co_await unlocker->ChangeStateAsync(UnlockerState::NotLocking, ct);
    }
    unlocker = handle.Get();
    if (!unlocker) co_return;
    BringTargetsIntoPlay(*unlocker);
    // Told last, so a subscriber that reads the registry already finds the new targets.
    _unlockSubject.OnNext(unlocker);
}

} // namespace Brackwell::Dockmere::Level
