/*
 * Runs the life of scenes, objects and components on a frame loop. The constructor hangs its
 * passes on the loop's phases; a Step then delivers app events, starts queued components, calls
 * their hooks and, at the tail of the frame, destroys and unloads what was asked for. Loading and
 * instantiating both lead to OnActiveChanged, which takes components through Awake and OnEnable
 * and queues their Start. Destruction and unloading asked for by hooks are queued as handles, so
 * objects stay in memory while those callbacks run.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/CloneContext.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/SceneStartRefused.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

namespace {

// Turns a one-bit hook into its list index by counting shifts down to 1: Hook::Update is 4, which
// goes 4, 2, 1, so its index is 2. RunStartPass fills the lists by the same bit numbers.
constexpr int HookIndex(Hook hook) {
    int index = 0;
    for (auto bits = static_cast<HookMask>(hook); bits > 1; bits >>= 1) ++index;
    return index;
}

// A snapshot of the roots that survives hooks adding or removing roots.
std::vector<Handle<GameObject>> RootHandles(const Scene& scene) {
    std::vector<Handle<GameObject>> out;
    for (GameObject* root : scene.RootObjects()) out.emplace_back(root);
    return out;
}

} // namespace

// Keeps one component's exception from ending the walk that called it. The tag is asked for only
// after a failure, so a hook that succeeds pays nothing for it.
template <class Fn>
void Engine::Guard(Component& component, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ErrorGuard::LogException(component.TypeTag(), e);
    } catch (...) {
        ErrorGuard::LogUnknown(component.TypeTag());
    }
}

template <class Fn>
void Engine::GuardHooks(const char* tag, Fn&& fn) {
    ErrorGuard::Run(tag, std::forward<Fn>(fn));
}

Engine::Engine(const FrameSystemCatalog& systems) {
    _loop._engine = this;
    _kept = std::make_unique<Scene>(Scene::CreationKey{}, "Kept", SceneKind::Kept, *this);
    _kept->_live = true;
    _templates = std::make_unique<Scene>(Scene::CreationKey{}, "Templates", SceneKind::Templates, *this);

    _passes.push_back(_loop.AddCallback(FramePhase::Begin, "Engine", [this] {
        DeliverAppEvents();
        RunStartPass();
    }));
    _passes.push_back(_loop.AddTailCallback(FramePhase::EarlyUpdate, "Engine",
                                            [this] { Dispatch(Hook::EarlyUpdate, [](Component& c) { c.EarlyUpdate(); }); }));
    _passes.push_back(_loop.AddCallback(FramePhase::FixedUpdate, "Engine",
                                        [this] { Dispatch(Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); }); }));
    _passes.push_back(_loop.AddCallback(FramePhase::Update, "Engine", [this] {
        // A second start pass picks up components queued since the one at Begin, so they get Start
        // before this frame's Update hooks instead of waiting for the next frame.
        RunStartPass();
        Dispatch(Hook::Update, [](Component& c) { c.Update(); });
    }));
    _passes.push_back(_loop.AddCallback(FramePhase::LateUpdate, "Engine",
                                        [this] { Dispatch(Hook::LateUpdate, [](Component& c) { c.LateUpdate(); }); }));
    _passes.push_back(_loop.AddCallback(FramePhase::EndOfFrame, "Engine",
                                        [this] { Dispatch(Hook::EndOfFrame, [](Component& c) { c.EndOfFrame(); }); }));
    // Objects go before scenes, and the shutdown after a quit waits until here, so the frame in
    // which OnAppQuit ran still finishes its other passes.
    _passes.push_back(_loop.AddTailCallback(FramePhase::EndOfFrame, "Engine", [this] {
        RunDestructionBatch();
        RunPendingUnloads();
        if (_quitDelivered && !_finished) Shutdown();
    }));
    CreateSystems(systems);
}

// The order matters: Shutdown and the clearing of templates may still run component callbacks that
// use the systems, so the systems go afterwards. The loop's engine pointer is cleared last, so
// Current can still find this engine during the teardown.
Engine::~Engine() {
    if (!_finished) Shutdown();
    ClearScene(*_templates);
    _passes.clear();
    DestroySystems();
    _loop._engine = nullptr;
}

Engine* Engine::Current() {
    FrameLoop* loop = FrameLoop::Current();
    return loop ? loop->_engine : nullptr;
}

// Slots are filled in ascending order, so a system being created can reach only those in lower
// slots through SystemIn. A slot with no catalog entry stays empty, and SystemIn throws when it is
// asked for.
void Engine::CreateSystems(const FrameSystemCatalog& catalog) {
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        if (const auto* entry = catalog.Find(static_cast<FrameSystemSlot>(i))) _systems[i] = entry->Create(*this);
    }
}

void Engine::DestroySystems() {
    // Reverse order: a later system may lean on an earlier one until it goes.
    for (std::size_t i = _systems.size(); i-- > 0;) _systems[i].reset();
}

FrameSystem& Engine::SystemIn(FrameSystemSlot slot) const {
    const auto& system = _systems.at(static_cast<std::size_t>(slot));
    if (!system) {
        throw InvalidOperation(std::string("The engine has no ") + FrameSystemSlotName(slot) +
                               " system: the module that registers it is not linked in");
    }
    return *system;
}


void Engine::Step(double dt) {
    if (_finished) return;
    _loop.MakeCurrent();
    _loop.RunFrame(dt);
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !_finished; ++i) Step(dt);
}

// Measures progress on the real-time clock, not by adding up dt. If each frame advances that clock
// by 0.25, a call for 1 second runs 4 frames; the 1e-9 margin keeps a rounding shortfall from
// adding a fifth. The count returned is lower when the engine shuts down on the way.
int Engine::RunFor(double seconds, double dt) {
    const double end = GetTime().RealTimeSinceStart() + seconds;
    int frames = 0;
    while (!_finished && GetTime().RealTimeSinceStart() + 1e-9 < end) {
        const double before = GetTime().RealTimeSinceStart();
        Step(dt);
        ++frames;
        // If a frame leaves the clock where it was, as a dt of 0 may, the loop would not end
        // without this exit.
        if (GetTime().RealTimeSinceStart() <= before) break;
    }
    return frames;
}

void Engine::PhysicsStep() {
    _loop.MakeCurrent();
    _loop.RunFixedStep();
}


// Compares what the object's state should be with what it is and acts only on a difference, so a
// repeated call runs no hook again. A torn down object counts as inactive, which stops a late
// callback from bringing it back.
void Engine::OnActiveChanged(GameObject& object) {
    const bool shouldBeActive = object._activeSelf && !object._tornDown && object.ParentAllowsActive();
    if (shouldBeActive && !object._activeInHierarchy) {
        ActivateSubtree(object);
    } else if (!shouldBeActive && object._activeInHierarchy) {
        DeactivateSubtree(object);
    }
}

void Engine::ActivateSubtree(GameObject& root) {
    ++_structureVersion;
    // Flags first, so every Awake sees the whole subtree active.
    std::vector<GameObject*> activated;
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (!o._activeSelf || o._tornDown) return;
        o._activeInHierarchy = true;
        activated.push_back(&o);
        for (auto& child : o._children) self(self, *child);
    };
    visit(visit, root);
    // The active flag is tested again at each component because an earlier hook may have switched
    // the object off; the rest then wait for the next activation.
    for (GameObject* o : activated) {
        // Indexing, not iterators: a hook may add components to the object.
        for (std::size_t i = 0; i < o->_components.size() && o->_activeInHierarchy; ++i) {
            RefreshComponent(*o->_components[i]);
        }
    }
}

void Engine::DeactivateSubtree(GameObject& root) {
    ++_structureVersion;
    std::vector<GameObject*> deactivated;
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (!o._activeInHierarchy) return;
        o._activeInHierarchy = false;
        deactivated.push_back(&o);
        for (auto& child : o._children) self(self, *child);
    };
    visit(visit, root);
    for (GameObject* o : deactivated) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) DisableComponent(*o->_components[i]);
    }
}

// Brings one component as far as its object's state allows: Awake once, even when the component is
// disabled, then OnEnable if it is enabled and not yet live. ActivateSubtree, SetEnabled and
// OnComponentAdded all come through here, so the flags make a repeated call do nothing.
void Engine::RefreshComponent(Component& c) {
    GameObject& o = *c._gameObject;
    if (!o._activeInHierarchy || c._destroyed) return;
    if (!c._awoken) {
        c._awoken = true;
        Guard(c, [&] { c.Awake(); });
        if (!o._activeInHierarchy || c._destroyed) return;
    }
    if (c._enabled && !c._live) {
        // Set before OnEnable, so an OnEnable that disables its own component is matched by an
        // OnDisable.
        c._live = true;
        // Queued before OnEnable so that objects it activates start after it.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _pendingStart.emplace_back(&c);
        }
        Guard(c, [&] { c.OnEnable(); });
    }
}

// Only a live component gets OnDisable, so each one answers an earlier OnEnable. Clearing the flag
// first makes a nested disable from the hook return at once.
void Engine::DisableComponent(Component& c) {
    if (!c._live) return;
    c._live = false;
    Guard(c, [&] { c.OnDisable(); });
}

void Engine::OnComponentAdded(Component& component) {
    ++_structureVersion;
    RefreshComponent(component);
}

// Start runs once per component, and this is where the component joins the hook lists. The lists
// are therefore in start order, and a component that has not had its start pass gets no per-frame
// or app hooks.
void Engine::RunStartPass() {
    if (_pendingStart.empty()) return;
    // Components queued by these Starts wait for the next pass.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& handle : pending) {
        Component* c = handle.Get();
        if (!c) continue;
        c->_startQueued = false;
        // One that is not live now is queued again when it next enables.
        if (c->_started || !c->_live) continue;
        c->_started = true;
        const HookMask hooks = c->DeclaredHooks();
        for (int i = 0; i < HookCount; ++i) {
            if (hooks & (1u << i)) _hookLists[i].Entries.emplace_back(c);
        }
        Guard(*c, [&] { c->Start(); });
    }
}

// Walks one hook's list. Disabled components stay listed and are skipped by the _live test, so
// enabling them again needs no new registration. Dead handles are only noted during the walk and
// erased before the next one, so indexes do not shift under it.
template <class Call>
void Engine::Dispatch(Hook hook, Call&& call) {
    HookList& list = _hookLists[HookIndex(hook)];
    if (list.HasDead) {
        std::erase_if(list.Entries, [](const Handle<Component>& h) { return !h.IsAlive(); });
        list.HasDead = false;
    }
    // Components registered during the walk first run next time.
    const std::size_t count = list.Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.Entries[i].Get();
        if (!c) {
            list.HasDead = true;
            continue;
        }
        if (!c->_live) continue;
        Guard(*c, [&] { call(*c); });
    }
}


void Engine::QueuePause(bool paused) { _appEvents.push_back({Hook::AppPause, paused}); }
void Engine::QueueFocus(bool focused) { _appEvents.push_back({Hook::AppFocus, focused}); }
void Engine::QueueQuit() {
    _quitRequested = true;
    _appEvents.push_back({Hook::AppQuit, true});
}

// The queue is moved out first, so an event queued by one of these hooks waits for the next
// delivery instead of lengthening this one.
void Engine::DeliverAppEvents() {
    if (_appEvents.empty()) return;
    auto events = std::move(_appEvents);
    _appEvents.clear();
    for (const AppEvent& e : events) {
        switch (e.Kind) {
        case Hook::AppPause:
            Dispatch(Hook::AppPause, [v = e.Value](Component& c) { c.OnAppPause(v); });
            break;
        case Hook::AppFocus:
            Dispatch(Hook::AppFocus, [v = e.Value](Component& c) { c.OnAppFocus(v); });
            break;
        case Hook::AppQuit:
            Dispatch(Hook::AppQuit, [](Component& c) { c.OnAppQuit(); });
            _quitDelivered = true;
            break;
        default:
            break;
        }
    }
}

// Fails the open loads first, so none of them can complete into a stopping engine, then unloads
// the loaded scenes from newest to oldest and clears the kept scene after them. OnProjectDisposing
// comes once the scenes are gone. After _finished is set, Step does nothing and the destructor
// does not repeat this.
void Engine::Shutdown() {
    for (auto& load : _loading) {
        load.Frames->Dispose();
        load.Operation.Fail("The engine shut down before '" + load.Operation.SceneName() + "' finished loading");
    }
    _loading.clear();
    ProcessDestroyQueue();
    RunPendingUnloads();
    while (!_scenes.empty()) UnloadNow(*_scenes.back(), true);
    ClearScene(*_kept);
    if (_hooks) GuardHooks("SceneHooks", [&] { _hooks->OnProjectDisposing(); });
    _delayed.clear();
    _appEvents.clear();
    _finished = true;
}


// Only marks the object for the end-of-frame batch. With a delay, repeated requests keep the
// earliest time: asked at 10 for 5 seconds and at 11 for 2, the object is due at 13, not 15. A
// delay of 0 or less goes straight to the queue, even when a delayed request is waiting.
void Engine::Destroy(GameObject& object, double delaySeconds) {
    if (object._tornDown || object._destroyRequested) return;
    if (delaySeconds > 0) {
        const double due = GetTime().GameTime() + delaySeconds;
        for (auto& d : _delayed) {
            if (d.Object.Get() == &object) {
                d.Due = std::min(d.Due, due);
                return;
            }
        }
        _delayed.push_back({Handle<GameObject>(object), due});
        return;
    }
    object._destroyRequested = true;
    _destroyQueue.emplace_back(object);
}

void Engine::DestroyComponent(Component& component) {
    if (component._destroyRequested || component._destroyed) return;
    component._destroyRequested = true;
    _componentDestroyQueue.emplace_back(component);
}

void Engine::RunDestructionBatch() {
    if (!_delayed.empty()) {
        // The margin lets an object go on time when game time falls just short through rounding,
        // as ten additions of 0.1 give slightly less than 1.
        const double now = GetTime().GameTime() + 1e-9;
        std::vector<Handle<GameObject>> due;
        std::erase_if(_delayed, [&](const DelayedDestroy& d) {
            if (!d.Object.IsAlive()) return true;
            if (d.Due > now) return false;
            due.push_back(d.Object);
            return true;
        });
        for (auto& h : due) {
            if (GameObject* o = h.Get()) Destroy(*o);
        }
    }
    ProcessDestroyQueue();
}

// An object may be queued together with its parent. With the child first, the child is torn down,
// the parent's walk then skips it, and both are freed below in that order. With the parent first,
// the child is found already torn down and is freed along with the parent.
void Engine::ProcessDestroyQueue() {
    std::vector<Handle<GameObject>> doomed;
    std::vector<Handle<Component>> doomedComponents;
    // Objects destroyed by these callbacks join the same batch.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& h : objects) {
            GameObject* o = h.Get();
            if (!o || o->_tornDown) continue;
            TearDown(*o);
            doomed.push_back(h);
        }
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c || c->_destroyed) continue;
            c->_destroyed = true;
            DisableComponent(*c);
            if (c->_awoken) Guard(*c, [&] { c->OnDestroy(); });
            doomedComponents.push_back(h);
        }
    }
    // Memory goes only after every callback of the batch has run.
    for (auto& h : doomedComponents) {
        Component* c = h.Get();
        if (!c) continue;
        auto& list = c->_gameObject->_components;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        ++_structureVersion;
    }
    for (auto& h : doomed) {
        if (GameObject* o = h.Get()) o->DetachFromOwner().reset();
    }
}

// Works in stages, each finished for the whole subtree before the next: mark, OnDisable,
// OnDestroy, cancel, dispose. An OnDestroy can therefore still use what another object's
// _disposables hold, and callbacks on _destroySource run before those are disposed.
void Engine::TearDown(GameObject& object) {
    std::vector<GameObject*> subtree;
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (o._tornDown) return; // torn down earlier in this batch, with its own subtree
        o._tornDown = true;
        subtree.push_back(&o);
        for (auto& child : o._children) self(self, *child);
    };
    visit(visit, object);
    if (object._activeInHierarchy) DeactivateSubtree(object);
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._destroyed) continue;
            c._destroyed = true;
            // Only a component that had Awake gets OnDestroy, so one whose object was never active
            // leaves without a callback.
            if (c._awoken) Guard(c, [&] { c.OnDestroy(); });
        }
    }
    for (GameObject* o : subtree) {
        if (o->_destroySource) o->_destroySource->Cancel();
    }
    for (GameObject* o : subtree) o->_disposables.Dispose();
}


Scene& Engine::SceneForNewObject(GameObject* parent) {
    if (parent) return parent->GetScene();
    Scene* active = ActiveScene();
    if (!active) throw InvalidOperation("No scene is loaded to create the object in");
    return *active;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return SceneForNewObject(parent).CreateObject(std::move(name), parent);
}

GameObject& Engine::CreateKeptObject(std::string name) { return _kept->CreateObject(std::move(name)); }

GameObject& Engine::CreateTemplate(std::string name) { return _templates->CreateObject(std::move(name)); }

// Moves ownership of a root to the kept scene, so unloading the scene it came from no longer
// destroys it. Keeping it twice does nothing.
void Engine::Keep(GameObject& root) {
    if (root._parent) throw InvalidOperation("Only a root object can be kept; '" + root.Name() + "' has a parent");
    if (root._scene == _templates.get()) throw InvalidOperation("A template cannot be kept: '" + root.Name() + "'");
    if (root._tornDown) throw InvalidOperation("Cannot keep '" + root.Name() + "' while it is being destroyed");
    if (root._scene == _kept.get()) return;
    auto owned = root.DetachFromOwner();
    root.SetSceneRecursive(*_kept);
    _kept->_roots.push_back(std::move(owned));
    ++_hierarchyVersion;
    OnActiveChanged(root);
}

// Copies depth first and records each object and component with its copy in the context. Handles
// in the copies still point at the original tree when this returns; PlaceCopy redirects them.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, Scene& scene, CloneContext& context,
                                              std::vector<Component*>& copies) {
    auto copy = std::make_unique<GameObject>(GameObject::CreationKey{}, original._name, scene);
    copy->_activeSelf = original._activeSelf;
    copy->_transform.SetLocalPosition(original._transform.LocalPosition());
    copy->_transform.SetLocalRotation(original._transform.LocalRotation());
    copy->_transform.SetLocalScale(original._transform.LocalScale());
    context.Add(original, *copy);
    for (auto& component : original._components) {
        std::unique_ptr<Component> c = component->Clone();
        c->_gameObject = copy.get();
        context.Add(*component, *c);
        copies.push_back(c.get());
        copy->_components.push_back(std::move(c));
    }
    for (auto& child : original._children) {
        auto childCopy = CloneTree(*child, scene, context, copies);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

// Remaps handles only once the whole tree is copied, since a component on the root may refer to a
// child that is copied after it. The copy is attached last, so a Clone that throws leaves the
// scene as it was, and a parent inside the original's own subtree does not make the walk copy the
// copy.
GameObject& Engine::PlaceCopy(const GameObject& original, Scene& scene, GameObject* parent) {
    if (parent && parent->_tornDown) {
        throw InvalidOperation("Cannot instantiate under '" + parent->Name() + "' while it is being destroyed");
    }
    CloneContext context;
    std::vector<Component*> copies;
    auto copy = CloneTree(original, scene, context, copies);
    for (Component* c : copies) c->RemapHandles(context);
    GameObject& ref = *copy;
    ref._parent = parent;
    (parent ? parent->_children : scene._roots).push_back(std::move(copy));
    ++_structureVersion;
    return ref;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& ref = PlaceCopy(original, SceneForNewObject(parent), parent);
    // Runs before OnActiveChanged, so the scene hooks can work on the copy before its first Awake.
    if (_hooks) GuardHooks("SceneHooks", [&] { _hooks->OnInstantiated(ref); });
    OnActiveChanged(ref);
    return ref;
}

GameObject& Engine::CopyInto(const GameObject& original, Scene& scene, GameObject* parent) {
    if (scene.IsLive()) {
        throw InvalidOperation("CopyInto places copies only in a scene that is not live; '" + scene.Name() +
                               "' is live (use Instantiate)");
    }
    if (parent && parent->_scene != &scene) {
        throw InvalidOperation("'" + parent->Name() + "' is not in scene '" + scene.Name() + "'");
    }
    return PlaceCopy(original, scene, parent);
}


void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    if (name.empty()) throw ArgumentNull("A scene needs a name");
    if (!builder) throw ArgumentNull("Scene '" + name + "' has no builder");
    if (IsSceneRegistered(name)) throw InvalidOperation("Scene '" + name + "' is already registered");
    _registry.push_back({std::move(name), std::move(builder)});
}

bool Engine::IsSceneRegistered(std::string_view name) const {
    return std::any_of(_registry.begin(), _registry.end(), [&](auto& r) { return r.Name == name; });
}

std::string Engine::StartupSceneName() const { return _registry.empty() ? std::string() : _registry.front().Name; }

SceneOperation Engine::LoadStartupScene() {
    SceneOperation operation;
    if (_registry.empty()) {
        operation.Fail("No scene is registered to start with");
        return operation;
    }
    operation.SetSceneName(_registry.front().Name);
    // A copy, because a builder that registers another scene may make the registry reallocate.
    const SceneBuilder builder = _registry.front().Builder;
    CompleteLoad(operation, builder);
    return operation;
}

// Only queues the load: a loop callback counts frames and builds the scene when the count reaches
// _loadFrames. With 4 frames, progress reads 0.25, 0.5 and 0.75, and the fourth call completes the
// load. An unknown name or a finished engine gives an operation that has already failed, not an
// exception.
SceneOperation Engine::LoadSceneAdditive(std::string_view name) {
    SceneOperation operation;
    operation.SetSceneName(std::string(name));
    auto it = std::find_if(_registry.begin(), _registry.end(), [&](auto& r) { return r.Name == name; });
    if (it == _registry.end()) {
        operation.Fail("Scene '" + std::string(name) + "' is not registered");
        return operation;
    }
    if (_finished) {
        operation.Fail("The engine has shut down");
        return operation;
    }
    // Shared, so the callback can dispose its own registration and Shutdown can do the same
    // through _loading.
    auto frames = std::make_shared<Disposable>();
    auto count = std::make_shared<int>(0);
    SceneBuilder builder = it->Builder;
    *frames = _loop.AddTailCallback(FramePhase::Resumptions, "SceneLoad", [this, operation, frames, count, builder]() mutable {
        ++*count;
        if (*count < _loadFrames) {
            operation.SetProgress(static_cast<float>(*count) / static_cast<float>(_loadFrames));
            return;
        }
        frames->Dispose();
        std::erase_if(_loading, [&](const PendingLoad& p) { return p.Operation == operation; });
        CompleteLoad(operation, builder);
    });
    _loading.push_back({operation, frames});
    return operation;
}

Scene& Engine::AddLoadedScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(Scene::CreationKey{}, std::move(name), SceneKind::Loaded, *this));
    ++_hierarchyVersion;
    ++_structureVersion;
    return *_scenes.back();
}

// Activates the roots only after the builder and OnSceneCreated are done, so their hooks can count
// on the scene being complete. A scene whose build throws is unloaded without OnSceneUnloading, as
// OnSceneCreated was not called for it.
void Engine::CompleteLoad(SceneOperation operation, const SceneBuilder& builder) {
    Scene& scene = AddLoadedScene(operation.SceneName());
    operation.SetTarget(&scene);
    try {
        builder(scene);
    } catch (const std::exception& e) {
        // Not logged here: the operation carries the error to whoever
        // started the load, which reports it once.
        UnloadNow(scene, false);
        operation.Fail("Scene '" + operation.SceneName() + "' failed to build: " + std::string(ExceptionKind(e)) + ": " + e.what());
        return;
    }
    if (!_activeScene) _activeScene = Handle<Scene>(scene);
    // A scene whose container cannot be built (a missing sound, a bad
    // installer field) fails as a whole rather than starting half-wired.
    if (_hooks) {
        try {
            _hooks->OnSceneCreated(scene);
        } catch (const std::exception& e) {
            UnloadNow(scene, true);
            operation.Fail("Scene '" + operation.SceneName() + "' failed to build: " + std::string(ExceptionKind(e)) + ": " + e.what());
            return;
        }
    }
    Handle<Scene> alive(scene);
    scene._live = true;
    for (auto& h : RootHandles(scene)) {
        // A hook run for an earlier root may have moved this one out with Keep, which has then
        // seen to its activation itself.
        if (GameObject* root = h.Get(); root && root->_scene == &scene) OnActiveChanged(*root);
    }
    if (_hooks) {
        // A scene whose start refuses to go on fails as a whole too; any
        // other failure while it initialises is logged and the scene stays.
        std::string refusal;
        GuardHooks("SceneHooks", [&] {
            try {
                _hooks->OnSceneInitialize(scene);
            } catch (const SceneStartRefused& e) {
                refusal = std::string(ExceptionKind(e)) + ": " + e.what();
            }
        });
        if (!refusal.empty()) {
            if (Scene* live = alive.Get()) UnloadNow(*live, true);
            operation.Fail("Scene '" + operation.SceneName() + "' failed to start: " + refusal);
            return;
        }
    }
    operation.Complete();
}

// Deferred to the end of the frame, so a component can ask to unload the scene it lives in. A
// second request before then gets the first one's operation.
SceneOperation Engine::UnloadScene(Scene& scene) {
    if (scene.Kind() != SceneKind::Loaded) {
        throw InvalidOperation("Only a loaded scene can be unloaded; '" + scene.Name() + "' is not one");
    }
    for (auto& p : _pendingUnloads) {
        if (p.Target.Get() == &scene) return p.Operation;
    }
    SceneOperation operation;
    operation.SetSceneName(scene.Name());
    _pendingUnloads.push_back({Handle<Scene>(scene), operation});
    return operation;
}

void Engine::RunPendingUnloads() {
    if (_pendingUnloads.empty()) return;
    auto pending = std::move(_pendingUnloads);
    _pendingUnloads.clear();
    for (auto& p : pending) {
        if (Scene* scene = p.Target.Get()) UnloadNow(*scene, true);
        p.Operation.Complete();
    }
}

void Engine::ClearScene(Scene& scene) {
    scene._live = false;
    // Every object still exists while the whole scene deactivates.
    for (auto& h : RootHandles(scene)) {
        if (GameObject* root = h.Get(); root && root->_activeInHierarchy) DeactivateSubtree(*root);
    }
    // Callbacks may create new roots here; give up on those after a few rounds.
    for (int round = 0; round < 8 && !scene._roots.empty(); ++round) {
        for (auto& root : scene._roots) {
            if (!root->_tornDown) {
                root->_destroyRequested = true;
                _destroyQueue.emplace_back(*root);
            }
        }
        ProcessDestroyQueue();
    }
}

void Engine::UnloadNow(Scene& scene, bool callHooks) {
    if (callHooks && _hooks) GuardHooks("SceneHooks", [&] { _hooks->OnSceneUnloading(scene); });
    ClearScene(scene);
    RemoveScene(scene);
}

void Engine::RemoveScene(Scene& scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    ++_hierarchyVersion;
    ++_structureVersion;
    // Freed before the test below, because the active scene is tracked by a handle that dies with
    // it. If A and B are loaded and the active A is removed, B takes its place; with none left the
    // handle is empty.
    owned.reset();
    if (!_activeScene.IsAlive()) {
        _activeScene = _scenes.empty() ? Handle<Scene>() : Handle<Scene>(*_scenes.front());
    }
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

// One registered scene can be loaded more than once; the earliest loaded match is returned.
Scene* Engine::FindScene(std::string_view name) const {
    for (auto& s : _scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

void Engine::SetActiveScene(Scene& scene) {
    if (scene.Kind() != SceneKind::Loaded) {
        throw InvalidOperation("Only a loaded scene can be active; '" + scene.Name() + "' is not one");
    }
    _activeScene = Handle<Scene>(scene);
}


GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return original.GetEngine().Instantiate(original, parent);
}

void Destroy(GameObject& object, double delaySeconds) { object.GetEngine().Destroy(object, delaySeconds); }

void DestroyComponent(Component& component) { component.GetEngine().DestroyComponent(component); }

} // namespace Brackwell::Platform
