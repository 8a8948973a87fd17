// An unlock spot: its core decides when it opens; until then the level
// service keeps its target level objects out of play; its state views play
// each state change in list order. Once open it stays open for the run, and
// the "WasUnlockedOnce" mark saved with its progress keeps it open on later
// starts whatever its core says then.
// Content: "PersistenceIdProvider" ({"ref": ...}; the provider on its own
// object when unset), "Core" ({"ref": ...}; the core on its own object when
// unset), "TargetObjects" (level objects it holds back), "TargetViews" (state
// views, in play order), "TargetGameObjects" (objects whose generators start
// when it opens).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/level/ILevelObjectBehaviour.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/unlockers/IUnlockerStatePresenter.hpp"
#include "level/unlockers/UnlockerCore.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "level/unlockers/UnlockerState.hpp"
#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/persistence/UnlockPersistentComponent.hpp"

namespace Brackwell::Platform {
class Container;
class GameObject;
}

namespace Brackwell::Utils::Persistence {
class IPersistenceService;
}

namespace Brackwell::Dockmere::Level {

class Unlocker : public Platform::ComponentBase<Unlocker>, public ILevelObjectBehaviour, public Platform::IInjectable {
public:
    Unlocker() = default;
    // A copy has the same parts and lists, no collaborators and no run-time state.
    Unlocker(const Unlocker& other);

    // Resolves IPersistenceService; the scope is kept (weakly) to make the
    // state views' presenters.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::weak_ptr<Platform::Container> container,
                   std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistenceService);

    // Gets or adds the saved progress, initialises the core and marks the
    // progress unlocked once when the core already is.
    void Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) override;
    // Runs the core and, while not yet open, marks the progress on the
    // core's first unlock signal (the subscription ends with this object).
    void Run() override;
    // Null, not an error, for an unlocker that names no id.
    std::shared_ptr<const LevelObjectPersistenceId> GetLevelObjectId() const override;

    // True once marked, else what the core says.
    bool IsUnlocked() const;
    // One value at once when already marked; otherwise the core's signal.
    Platform::Observable<Platform::Unit> OnUnlockAsObservable() const;
    void Refresh();

    const std::vector<Platform::Handle<LevelObjectBehaviourBase>>& GetTargetObjects() const { return _targetObjects; }
    const std::vector<Platform::Handle<Platform::GameObject>>& GetTargetGameObjects() const { return _targetGameObjects; }

    // Once, by the level service, before any ChangeStateAsync: the core's
    // initial look, then one presenter per state view, each shown the state.
    void SetInitState(UnlockerState state);
    // The core's new look, then each presenter's change in view order; a
    // failing or cancelled presenter ends the sequence there.
    Platform::Task<> ChangeStateAsync(UnlockerState state, Platform::CancellationToken ct);
    UnlockerState State() const { return _state; }

    // Only a spot that is Locking can be shown again.
    void SetUnlockActive(bool isActive);
    int GetAmount() const;
    // The id asset's name: the "Name" of the unlock report.
    std::string GetReadableName() const;
    // Throws InvalidOperation when the unlocker names no id.
    const std::shared_ptr<const UnlockerPersistenceId>& GetPersistenceId() const;

    UnlockerCore& Core() const;
    // Null before Init.
    const std::shared_ptr<Persistence::UnlockPersistentComponent>& Progress() const { return _unlockPersistentComponent; }

    // Set in code (tests, tools).
    void SetParts(Platform::Handle<UnlockerPersistenceIdProvider> idProvider, Platform::Handle<UnlockerCore> core);
    void SetTargets(std::vector<Platform::Handle<LevelObjectBehaviourBase>> targetObjects,
                    std::vector<Platform::Handle<UnlockerStateView>> targetViews = {},
                    std::vector<Platform::Handle<Platform::GameObject>> targetGameObjects = {});

    template <class V>
    void Fields(V& v);

private:
    void MarkUnlockedOnce();

    Platform::Handle<UnlockerPersistenceIdProvider> _persistenceIdProvider;
    Platform::Handle<UnlockerCore> _core;
    std::vector<Platform::Handle<LevelObjectBehaviourBase>> _targetObjects;
    std::vector<Platform::Handle<UnlockerStateView>> _targetViews;
    std::vector<Platform::Handle<Platform::GameObject>> _targetGameObjects;

    std::weak_ptr<Platform::Container> _diContainer;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistenceService;
    std::shared_ptr<Persistence::UnlockPersistentComponent> _unlockPersistentComponent;
    UnlockerState _state = UnlockerState::NotVisible;
    std::vector<std::shared_ptr<IUnlockerStatePresenter>> _unlockerStatePresenters;
};

} // namespace Brackwell::Dockmere::Level
