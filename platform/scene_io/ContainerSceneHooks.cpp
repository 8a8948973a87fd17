/*
 * Holds one SceneContext for each scene it was told about, in order of creation, and picks the
 * container that injects an object. A scene's entry is made in OnSceneCreated, started in
 * OnSceneInitialize and removed in OnSceneUnloading, and the three find it by comparing the
 * scene's address. Objects instantiated later go through ContainerFor, which falls back from
 * sub-context to scene to project.
 */
#include "platform/scene_io/ContainerSceneHooks.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/SceneContextComponent.hpp"
#include "platform/scene_io/SubContext.hpp"

namespace Brackwell::Platform {

namespace {

// The first marker met in root order is used; others in the scene are not consulted.
SceneContextComponent* FindContext(const Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        if (auto* context = root->GetComponentInChildren<SceneContextComponent>(true)) return context;
    }
    return nullptr;
}

} // namespace

ContainerSceneHooks::ContainerSceneHooks(std::shared_ptr<Container> project) : _project(std::move(project)) {
    if (!_project) throw ArgumentNull("project: the scene scopes need the project container");
}

ContainerSceneHooks::~ContainerSceneHooks() { OnProjectDisposing(); }

ContainerSceneHooks::Entry* ContainerSceneHooks::Find(const Scene& scene) {
    for (auto& e : _scenes) {
        if (e.Target.Get() == &scene) return &e;
    }
    return nullptr;
}

const ContainerSceneHooks::Entry* ContainerSceneHooks::Find(const Scene& scene) const {
    return const_cast<ContainerSceneHooks*>(this)->Find(scene);
}

std::shared_ptr<Container> ContainerSceneHooks::SceneContainer(const Scene& scene) const {
    const Entry* e = Find(scene);
    return e ? e->Context->GetContainer() : nullptr;
}

void ContainerSceneHooks::OnSceneCreated(Scene& scene) {
    // Drops entries whose scene died without an unload call, so they do not pile up.
    std::erase_if(_scenes, [](const Entry& e) { return !e.Target.IsAlive(); });
    auto context = std::make_unique<SceneContext>(_project);
    if (SceneContextComponent* marker = FindContext(scene)) {
        for (IInstaller* installer : marker->Installers()) context->AddInstaller(*installer);
    }
    // Taken before the pointer moves into the vector. The context lives on the heap, so the
    // reference stays valid even if _scenes grows.
    SceneContext& ref = *context;
    // Registered before installing, so a failed install is still disposed at unload.
    _scenes.push_back({Handle<Scene>(scene), std::move(context)});
    Container& container = ref.Install();
    for (GameObject* root : scene.RootObjects()) SubContext::InjectSubtree(*root, container, nullptr);
}

void ContainerSceneHooks::OnSceneInitialize(Scene& scene) {
    // An entry without a container is one whose install did not finish; it is skipped here but
    // still disposed at unload.
    if (Entry* e = Find(scene); e && e->Context->GetContainer()) e->Context->Initialize();
}

void ContainerSceneHooks::OnSceneUnloading(Scene& scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const Entry& e) { return e.Target.Get() == &scene; });
    if (it == _scenes.end()) return;
    // Taken out first: disposal may log and continue, but must not run twice.
    std::unique_ptr<SceneContext> context = std::move(it->Context);
    _scenes.erase(it);
    context->Dispose();
}

// Walks up from the object to the nearest SubContext strictly above it. One on the object itself
// is passed over: for an object with its own sub-context B under a parent with A, A decides, and
// the result is null until A has run.
std::shared_ptr<Container> ContainerSceneHooks::ContainerFor(GameObject& object) const {
    for (GameObject* o = &object; o; o = o->Parent()) {
        if (auto* sub = o->GetComponent<SubContext>(); sub && o != &object) {
            return sub->HasRun() ? sub->GetContainer() : nullptr;
        }
    }
    if (auto scoped = SceneContainer(object.GetScene())) return scoped;
    return _project;
}

void ContainerSceneHooks::OnInstantiated(GameObject& copy) {
    if (auto container = ContainerFor(copy)) SubContext::InjectSubtree(copy, *container, nullptr);
}

void ContainerSceneHooks::OnProjectDisposing() {
    // Moved out first, so a call back into the hooks during disposal finds no scenes. The newest
    // scope goes first and the project, parent of them all, last. The destructor also comes here,
    // so the project's Dispose can be called twice.
    auto scenes = std::move(_scenes);
    _scenes.clear();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) it->Context->Dispose();
    _project->Dispose();
}

} // namespace Brackwell::Platform
