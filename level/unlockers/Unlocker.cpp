/*
 * Combines two answers to whether the spot is open: what the core says now, and a saved mark that
 * overrides it once set. Construct supplies the services, Init loads the mark and the core,
 * SetInitState builds the presenters and Run starts listening; ChangeStateAsync then plays later
 * states through those same presenters. Init, Run and the core's signal each turn an open core
 * into the mark.
 */
#include "level/unlockers/Unlocker.hpp"

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Container.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using ::Brackwell::Utils::Persistence::IPersistenceService;
using ::Brackwell::Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, Unlocker, "Unlocker");

template <class V>
void Unlocker::Fields(V& v) {
    v.Field("PersistenceIdProvider", _persistenceIdProvider)
        .Field("Core", _core)
        .Field("TargetObjects", _targetObjects)
        .Field("TargetViews", _targetViews)
        .Field("TargetGameObjects", _targetGameObjects);
}

DOCKMERE_FIELDS(Unlocker);

// The members not listed fall back to their initialisers, so a copy starts as NotVisible without
// presenters and needs its own Construct and Init.
Unlocker::Unlocker(const Unlocker& other)
    : ComponentBase(other), _persistenceIdProvider(other._persistenceIdProvider), _core(other._core),
      _targetObjects(other._targetObjects), _targetViews(other._targetViews),
      _targetGameObjects(other._targetGameObjects) {}

void Unlocker::Construct(Resolver& resolver) {
    Construct(resolver.Scope().weak_from_this(), resolver.Resolve<IPersistenceService>());
}

void Unlocker::Construct(std::weak_ptr<Container> container, std::shared_ptr<IPersistenceService> persistenceService) {
    // Checked before either member is assigned, so a refused call leaves the earlier collaborators
    // in place.
    if (!persistenceService) throw ArgumentNull("persistenceService");
    _diContainer = std::move(container);
    _persistenceService = std::move(persistenceService);
}

void Unlocker::SetParts(Handle<UnlockerPersistenceIdProvider> idProvider, Handle<UnlockerCore> core) {
    _persistenceIdProvider = std::move(idProvider);
    _core = std::move(core);
}

// Presenters are built from the views in SetInitState, so views set after it play no part in
// ChangeStateAsync until it runs again.
void Unlocker::SetTargets(std::vector<Handle<LevelObjectBehaviourBase>> targetObjects,
                          std::vector<Handle<UnlockerStateView>> targetViews,
                          std::vector<Handle<GameObject>> targetGameObjects) {
    _targetObjects = std::move(targetObjects);
    _targetViews = std::move(targetViews);
    _targetGameObjects = std::move(targetGameObjects);
}

// An explicit reference wins over a provider on the same object. Init depends on this id to find
// the saved progress, so a missing one is an error here, unlike in GetLevelObjectId.
const std::shared_ptr<const UnlockerPersistenceId>& Unlocker::GetPersistenceId() const {
    const UnlockerPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<UnlockerPersistenceIdProvider>();
    if (!provider || !provider->Id())
        throw InvalidOperation("The unlocker '" + GetGameObject().Name() + "' has no persistence id");
    return provider->Id();
}

std::shared_ptr<const LevelObjectPersistenceId> Unlocker::GetLevelObjectId() const {
    const UnlockerPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<UnlockerPersistenceIdProvider>();
    return provider ? provider->Id() : nullptr;
}

// Looked up on each call and not cached; nearly every public method goes through here and so
// throws when there is no core.
UnlockerCore& Unlocker::Core() const {
    UnlockerCore* core = _core.Get();
    if (!core) core = GetGameObject().GetComponent<UnlockerCore>();
    if (!core) throw InvalidOperation("The unlocker '" + GetGameObject().Name() + "' has no core");
    return *core;
}

void Unlocker::Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) {
    if (!_persistenceService) throw InvalidOperation("The unlocker '" + GetGameObject().Name() + "' is not injected");
    // The mark is fetched before the core is initialised, so it is there to be set if the core
    // turns out to be open already.
    _unlockPersistentComponent = PersistenceServiceExtension::GetOrAddComponent<Persistence::UnlockPersistentComponent>(
        *_persistenceService, GetPersistenceId());
    UnlockerCore& core = Core();
    core.Init(configsData);
    if (core.IsUnlocked()) MarkUnlockedOnce();
}

// Does nothing before Init or when the mark is already set, so callers may repeat it freely.
void Unlocker::MarkUnlockedOnce() {
    if (_unlockPersistentComponent && !_unlockPersistentComponent->WasUnlockedOnce())
        _unlockPersistentComponent->MarkUnlockedOnce();
}

void Unlocker::Run() {
    UnlockerCore& core = Core();
    core.Run();
    // A core that opened as it started listening is marked now, so the
    // spot stays open whatever the core says later.
    if (core.IsUnlocked()) {
        MarkUnlockedOnce();
        return;
    }
    // Reached with a closed core, so this is true only through the saved mark; there is nothing
    // left to listen for.
    if (IsUnlocked()) return;
    // The callbacks hold a handle instead of a raw this, so a signal that comes after the unlocker
    // is destroyed finds null.
    Handle<Unlocker> self(this);
    Disposable subscription = core.OnUnlockAsObservable()
                                  .TakeWhile([self](const Unit&) {
                                      // Tested before each signal is handled: the first finds no
                                      // mark, passes and sets it; a second finds the mark and ends
                                      // the subscription.
                                      Unlocker* unlocker = self.Get();
                                      return unlocker && !(unlocker->_unlockPersistentComponent &&
                                                           unlocker->_unlockPersistentComponent->WasUnlockedOnce());
                                  })
                                  .Subscribe([self](const Unit&) {
                                      if (Unlocker* unlocker = self.Get()) unlocker->MarkUnlockedOnce();
                                  });
    AddTo(std::move(subscription), GetGameObject());
}

bool Unlocker::IsUnlocked() const {
    // The mark is asked first, so a core whose condition has since turned false still counts as
    // open.
    if (_unlockPersistentComponent && _unlockPersistentComponent->WasUnlockedOnce()) return true;
    return Core().IsUnlocked();
}

Observable<Unit> Unlocker::OnUnlockAsObservable() const {
    // A marked spot answers at once, since its core may be closed again and might not signal.
    if (_unlockPersistentComponent && _unlockPersistentComponent->WasUnlockedOnce()) return Return(Unit{});
    return Core().OnUnlockAsObservable();
}

void Unlocker::Refresh() { Core().Refresh(); }

void Unlocker::SetInitState(UnlockerState state) {
    _state = state;
    Core().SetInitState(state);
    _unlockerStatePresenters.clear();
    // The container is held weakly and may be gone by now. That matters only when a live view
    // needs a presenter, so a spot without views works without one.
    std::shared_ptr<Container> container = _diContainer.lock();
    for (const auto& handle : _targetViews) {
        UnlockerStateView* view = handle.Get();
        if (!view) continue;
        if (!container)
            throw InvalidOperation("The unlocker '" + GetGameObject().Name() + "' has state views but no container");
        _unlockerStatePresenters.push_back(view->CreatePresenter(*container));
    }
    // A second loop, so every presenter exists before the first one shows the state.
    for (const auto& presenter : _unlockerStatePresenters) presenter->Init(state);
}

Task<> Unlocker::ChangeStateAsync(UnlockerState state, CancellationToken ct) {
    // Set before the first wait, so State() and SetUnlockActive already go by the new state while
    // the presenters are still playing.
    _state = state;
    Core().ChangeState(state);
    // The list is copied: the sequence outlives nothing it does not hold.
    const auto presenters = _unlockerStatePresenters;
    // One at a time: with a camera focus view listed before an activation view, the objects appear
    // only after the blend has finished.
    for (const auto& presenter : presenters) co_await presenter->ChangeStateAsync(state, ct);
}

// A request to show is turned into a hide in the other states: true while NotLocking reaches the
// core as false.
void Unlocker::SetUnlockActive(bool isActive) { Core().SetUnlockActive(isActive && _state == UnlockerState::Locking); }

int Unlocker::GetAmount() const { return Core().GetAmount(); }

std::string Unlocker::GetReadableName() const { return GetPersistenceId()->Name(); }

} // namespace Brackwell::Dockmere::Level
