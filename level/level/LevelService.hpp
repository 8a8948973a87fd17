// The one level service: collects the unlockers and level objects under the
// level root, initialises and runs them, plays the any-order and ordered
// unlock loops, and brings each opened unlocker's targets into play once no
// other locked unlocker still holds them. Disposing it ends both loops and
// every state-change sequence they started.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/level/ILevelLinkCheck.hpp"
#include "level/level/ILevelService.hpp"
#include "platform/di/IfBound.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/UnlockOrderConfigData.hpp"

namespace Brackwell::Dockmere::Level {

class LevelObjectBehaviourBase;
class Unlocker;

struct LevelServiceArgs {
    // The level root: every unlocker and level object is found under it.
    Platform::Handle<Platform::GameObject> Root;
    // Null: every unlocker opens in any order.
    std::shared_ptr<const Configs::UnlockOrderConfigData> UnlockOrder;
};

class LevelService : public ILevelService, public Platform::IDisposable {
public:
    DOCKMERE_INJECT(LevelService, LevelServiceArgs, std::shared_ptr<Configs::ConfigsData>,
                    std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService>, Platform::IfBound<ILevelLinkCheck>)
    // linkCheck, when given, runs first in Init and stops it by throwing.
    LevelService(LevelServiceArgs args, std::shared_ptr<const Configs::ConfigsData> configs,
                 std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService> analyticsService,
                 std::shared_ptr<ILevelLinkCheck> linkCheck = nullptr);
    ~LevelService() override;

    void Init() override;
    void Run() override;
    const std::vector<Platform::Handle<ILevelObjectBehaviour>>& GetAllRegistered() const override { return _allBehaviours; }
    Platform::Observable<Unlocker*> OnUnlockAsObservable() const override { return _unlockSubject; }
    Platform::Task<> RefreshUnlockersAsync(Platform::CancellationToken ct) override;
    void Dispose() override;

    // How many unlockers' state-change sequences are playing now.
    int ChangingStateUnlockerCount() const { return _changingStateUnlockerCountProp.Value(); }
    // The objects the service initialises and runs (the registered ones
    // without the unlockers).
    const std::vector<Platform::Handle<ILevelObjectBehaviour>>& GetRegisteredObjects() const { return _behaviours; }
    // Whether some unlocker still holds the object back.
    bool IsHeldBack(const ILevelObjectBehaviour& behaviour) const;

private:
    struct HeldObject {
        Platform::Handle<ILevelObjectBehaviour> Object;
        std::vector<Platform::Handle<Unlocker>> Holders;
    };
    // Counts one playing state-change sequence while it lives.
    class StateChangeScope {
    public:
        explicit StateChangeScope(Platform::ReactiveProperty<int>& counter);
        ~StateChangeScope();
        StateChangeScope(const StateChangeScope&) = delete;
        StateChangeScope& operator=(const StateChangeScope&) = delete;

    private:
        Platform::ReactiveProperty<int>& _counter;
    };

    void HoldTargets(Unlocker& unlocker);
    std::vector<HeldObject>::iterator FindHeld(const ILevelObjectBehaviour* behaviour);
    bool IsRegistered(const ILevelObjectBehaviour* behaviour) const;
    void Unregister(const ILevelObjectBehaviour* behaviour);
    // Registers then initialises; a failing Init is logged and the object
    // leaves the registry again. False when it failed.
    bool InitRegistered(ILevelObjectBehaviour& behaviour);
    void RunRegistered(ILevelObjectBehaviour& behaviour);
    void BringTargetsIntoPlay(Unlocker& unlocker);

    Platform::Task<> RunAnyOrderLoopAsync(Platform::CancellationToken ct);
    Platform::Task<> RunAnyOrderUnlockerAsync(Platform::Handle<Unlocker> unlocker, Platform::CancellationToken ct);
    Platform::Task<> RunOrderedLoopAsync(Platform::CancellationToken ct);
    Platform::Task<> OpenAsync(Platform::Handle<Unlocker> unlocker, Platform::CancellationToken ct);

    LevelServiceArgs _args;
    std::shared_ptr<const Configs::ConfigsData> _configs;
    std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<ILevelLinkCheck> _linkCheck;
    Platform::CancellationTokenSource _disposeCts;
    Platform::Subject<Unlocker*> _unlockSubject;
    Platform::ReactiveProperty<int> _changingStateUnlockerCountProp{0};
    std::vector<HeldObject> _lockedObjectsBuffer;
    std::vector<Platform::Handle<Unlocker>> _anyOrderUnlockers;
    std::map<int, Platform::Handle<Unlocker>> _orderedUnlockers;
    std::vector<Platform::Handle<ILevelObjectBehaviour>> _allBehaviours;
    std::vector<Platform::Handle<ILevelObjectBehaviour>> _behaviours;
    bool _initialised = false;
    bool _running = false;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere::Level
