// The engine: owns the frame loop, the clocks, the loaded scenes, the kept
// bucket and the template store, and runs the component lifecycle inside the
// loop's phases. Tests and the headless runner drive it with Step(dt).
//
// Per frame (each pass registered on the FrameLoop, so other modules' phase
// callbacks interleave): Begin: queued app events, then start pass A.
// EarlyUpdate (after the phase's other callbacks): early updates.
// FixedUpdate: fixed updates. Update: start pass B, then updates. LateUpdate:
// late updates. EndOfFrame: end-of-frame hooks; after the phase's other
// callbacks: the destruction batch, then pending scene unloads.
//
// It also owns the frame systems (FrameSystem.hpp): one per slot of its
// catalog, created in slot order right after the passes above and destroyed
// with the engine, after the scenes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/FrameSystem.hpp"
#include "platform/core/FrameSystemCatalog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/ISceneHooks.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/core/Time.hpp"

namespace Brackwell::Platform {

// Creates a scene's objects in the given (not yet live) scene.
using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    // Creates one system of each type in the catalog, in slot order.
    explicit Engine(const FrameSystemCatalog& systems = FrameSystemCatalog::Builtin());
    // Tears down whatever is still loaded, with the usual callbacks, then the systems.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose loop is FrameLoop::Current(); null when that loop is
    // not an engine's. Platform code that is handed no engine (awaitables,
    // tween factories) finds its systems here; code above the platform is
    // given the engine instead (the project container, GetEngine()).
    static Engine* Current();

    FrameLoop& Loop() { return _loop; }
    Time& GetTime() { return _loop.GetTime(); }

    // The engine's system of type T (in T::Slot). InvalidOperation when no
    // such system was registered, i.e. its module is not linked in.
    template <class T>
    T& System() const {
        return static_cast<T&>(SystemIn(T::Slot));
    }
    // For holders that must notice the engine going (awaitables): the engine
    // keeps the only owning reference.
    template <class T>
    std::weak_ptr<T> WeakSystem() const {
        (void)SystemIn(T::Slot);
        return std::static_pointer_cast<T>(_systems[static_cast<std::size_t>(T::Slot)]);
    }
    bool HasSystem(FrameSystemSlot slot) const { return _systems[static_cast<std::size_t>(slot)] != nullptr; }

    void Step(double dt);
    void RunFrames(int frames, double dt);
    // Steps until at least `seconds` of real (unscaled) time have passed, so
    // it also runs at time scale 0; returns the number of frames run.
    int RunFor(double seconds, double dt);
    // One fixed step outside a frame.
    void PhysicsStep();

    void SetSceneHooks(std::shared_ptr<ISceneHooks> hooks) { _hooks = std::move(hooks); }

    // Scenes. The first registered is the start-up scene.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(std::string_view name) const;
    std::string StartupSceneName() const;
    // Loads the start-up scene within the call (there is nothing to show
    // progress over at boot). Fails when no scene is registered.
    SceneOperation LoadStartupScene();
    // Completes at frame LoadFrames() after the call, in the Resumptions phase.
    // A scene whose builder or container fails is removed whole and the
    // operation fails with the reason, unlogged: its caller reports it.
    SceneOperation LoadSceneAdditive(std::string_view name);
    // Runs at the end of the frame in which it is asked.
    SceneOperation UnloadScene(Scene& scene);
    int LoadFrames() const { return _loadFrames; }
    void SetLoadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }

    // Loaded scenes in load order.
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return _activeScene.Get(); }
    void SetActiveScene(Scene& scene);
    Scene& KeptBucket() { return *_kept; }
    // Changes whenever an object moves to another parent or scene, or a scene
    // comes or goes: an order worked out over existing objects (such as
    // hierarchy order) may no longer hold. New objects go after their
    // siblings and leave the order of the others as it was.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    Scene& TemplateStore() { return *_templates; }

    // A new object under parent, or a root of the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& CreateKeptObject(std::string name);
    GameObject& CreateTemplate(std::string name);
    // Moves a root object and its subtree to the kept bucket.
    void Keep(GameObject& root);

    // A deep copy of original's subtree under parent (or a root of the active
    // scene). Handles inside the subtree point at the copy.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same copy placed under parent, or as a root of scene, while scene is
    // not live (being read from content, or the template store). No scene hook
    // runs: the scene's own load injects the copy with the rest of it. Throws
    // InvalidOperation for a live scene or a parent of another scene.
    GameObject& CopyInto(const GameObject& original, Scene& scene, GameObject* parent = nullptr);
    // Deferred to the destruction batch of this frame, or of the frame in
    // which the game-time delay falls due. Calling it again changes nothing
    // except that an earlier due time wins.
    void Destroy(GameObject& object, double delaySeconds = 0);
    void DestroyComponent(Component& component);

    // The first active T across the loaded scenes in load order, then the
    // kept bucket. The answer is kept per type and given again until an
    // object is activated, deactivated, moved, freed or given a component,
    // or a scene comes or goes, so a caller asking every frame walks the
    // scenes only after such a change.
    template <class T>
    T* FindFirstObjectOfType() const {
        FoundFirst& cached = _foundFirst[std::type_index(typeid(T))];
        if (cached.Known && cached.Version == _structureVersion) return static_cast<T*>(cached.Found);
        T* found = SearchFirstObjectOfType<T>();
        cached = {true, _structureVersion, const_cast<std::remove_cv_t<T>*>(found)};
        return found;
    }

    // Changes whenever what FindFirstObjectOfType could find changes (see there).
    std::uint64_t StructureVersion() const { return _structureVersion; }

private:
    template <class T>
    T* SearchFirstObjectOfType() const {
        for (auto& scene : _scenes) {
            for (auto& root : scene->_roots) {
                if (T* t = root->GetComponentInChildren<T>(false)) return t;
            }
        }
        for (auto& root : _kept->_roots) {
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        }
        return nullptr;
    }

public:
    // App events are delivered at the Begin phase of the next frame.
    void QueuePause(bool paused);
    void QueueFocus(bool focused);
    void QueueQuit();
    bool IsQuitRequested() const { return _quitRequested; }
    // True once quit has unloaded everything; Step does nothing after.
    bool IsFinished() const { return _finished; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Component;

    struct RegisteredScene {
        std::string Name;
        SceneBuilder Builder;
    };
    struct DelayedDestroy {
        Handle<GameObject> Object;
        double Due;
    };
    struct PendingUnload {
        Handle<Scene> Target;
        SceneOperation Operation;
    };
    struct AppEvent {
        Hook Kind;
        bool Value;
    };
    struct PendingLoad {
        SceneOperation Operation;
        std::shared_ptr<Disposable> Frames;
    };
    struct HookList {
        std::vector<Handle<Component>> Entries;
        bool HasDead = false;
    };

    FrameSystem& SystemIn(FrameSystemSlot slot) const;
    void CreateSystems(const FrameSystemCatalog& catalog);
    void DestroySystems();

    // Lifecycle, called by GameObject and Component.
    void ActivateSubtree(GameObject& root);
    void DeactivateSubtree(GameObject& root);
    void RefreshComponent(Component& component);
    void DisableComponent(Component& component);
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& object);

    // Frame passes.
    void RunStartPass();
    template <class Call>
    void Dispatch(Hook hook, Call&& call);
    void DeliverAppEvents();
    void RunDestructionBatch();
    void ProcessDestroyQueue();
    void TearDown(GameObject& object);
    void RunPendingUnloads();
    void Shutdown();

    // Scenes.
    Scene& AddLoadedScene(std::string name);
    void CompleteLoad(SceneOperation operation, const SceneBuilder& builder);
    void UnloadNow(Scene& scene, bool callHooks);
    // Deactivates every object of the scene, then destroys them all.
    void ClearScene(Scene& scene);
    void RemoveScene(Scene& scene);
    Scene& SceneForNewObject(GameObject* parent);

    // The remapped copy of original's subtree, attached under parent or as a root of scene.
    GameObject& PlaceCopy(const GameObject& original, Scene& scene, GameObject* parent);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, Scene& scene, CloneContext& context,
                                          std::vector<Component*>& copies);
    template <class Fn>
    void Guard(Component& component, Fn&& fn);
    template <class Fn>
    void GuardHooks(const char* tag, Fn&& fn);

    FrameLoop _loop;
    std::shared_ptr<ISceneHooks> _hooks;
    std::vector<RegisteredScene> _registry;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _kept;
    std::unique_ptr<Scene> _templates;
    Handle<Scene> _activeScene;
    int _loadFrames = 4;
    std::uint64_t _hierarchyVersion = 0;
    std::uint64_t _structureVersion = 0;
    struct FoundFirst {
        bool Known = false;
        std::uint64_t Version = 0;
        void* Found = nullptr;
    };
    mutable std::unordered_map<std::type_index, FoundFirst> _foundFirst;

    std::vector<Handle<Component>> _pendingStart;
    HookList _hookLists[HookCount];

    std::vector<Handle<GameObject>> _destroyQueue;
    std::vector<Handle<Component>> _componentDestroyQueue;
    std::vector<DelayedDestroy> _delayed;
    std::vector<PendingLoad> _loading;
    std::vector<PendingUnload> _pendingUnloads;
    std::vector<AppEvent> _appEvents;
    bool _quitRequested = false;
    bool _quitDelivered = false;
    bool _finished = false;

    // Filled after the passes; emptied by the destructor once the scenes are gone.
    std::array<std::shared_ptr<FrameSystem>, static_cast<std::size_t>(FrameSystemSlot::Count)> _systems;

    // Last: disposed first, while everything the passes touch still exists.
    std::vector<Disposable> _passes;
};

// Free forms for code that holds an object but not the engine.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
void Destroy(GameObject& object, double delaySeconds = 0);
void DestroyComponent(Component& component);

} // namespace Brackwell::Platform
