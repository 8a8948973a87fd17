// The level: finds the level objects and unlockers under the level root when
// the gameplay scene starts, initialises and runs them, plays the unlock
// order, brings the objects an unlocker holds back into play once it opens,
// and is the registry every other subsystem finds level objects through.
#pragma once

#include <memory>
#include <vector>

#include "foundation/persistence/ScriptableId.hpp"
#include "level/level/ILevelObjectBehaviour.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Level {

class Unlocker;

class ILevelService {
public:
    virtual ~ILevelService() = default;

    // Initialises every active unlocker under the root, then every active
    // level object no locked unlocker holds back. Once, at start-up.
    virtual void Init() = 0;
    // Starts the unlock loops and runs the registered objects. Once, after Init.
    virtual void Run() = 0;

    // Every registered object, unlockers included, in registration order:
    // scene order for those registered at Init, then in the order their
    // unlockers opened. Objects destroyed since read null.
    virtual const std::vector<Platform::Handle<ILevelObjectBehaviour>>& GetAllRegistered() const = 0;

    // One value per unlocker that opens while the level runs, after its
    // targets are registered, initialised and run.
    virtual Platform::Observable<Unlocker*> OnUnlockAsObservable() const = 0;

    // Refreshes every unlocker (any-order ones, then the ordered ones), then
    // completes when no unlocker's state-change sequence is playing.
    virtual Platform::Task<> RefreshUnlockersAsync(Platform::CancellationToken ct) = 0;

    // The registered objects of type T (a class or an interface), in
    // registration order; a new list each call. The pointers are for the
    // caller's frame: hold a Handle to keep one.
    template <class T>
    std::vector<T*> Get() const {
        std::vector<T*> out;
        for (const auto& handle : GetAllRegistered()) {
            if (auto* typed = dynamic_cast<T*>(handle.Get())) out.push_back(typed);
        }
        return out;
    }

    // The first registered T whose level-object id equals id (GUID
    // equality), or null.
    template <class T>
    T* Find(const ::Brackwell::Utils::Persistence::ScriptableId& id) const {
        for (const auto& handle : GetAllRegistered()) {
            ILevelObjectBehaviour* behaviour = handle.Get();
            auto* typed = dynamic_cast<T*>(behaviour);
            if (!typed) continue;
            const auto own = behaviour->GetLevelObjectId();
            if (own && own->Equals(&id)) return typed;
        }
        return nullptr;
    }

    // Whether the object is registered (in play).
    bool IsRegistered(const ILevelObjectBehaviour& behaviour) const {
        for (const auto& handle : GetAllRegistered())
            if (handle.Get() == &behaviour) return true;
        return false;
    }
};

} // namespace Brackwell::Dockmere::Level
