/*
 * Keeps the set of enabled canvases and a sorted copy of it. Add and Remove only change the set
 * and mark the copy stale; Canvases sorts again when it is stale or the engine's hierarchy version
 * has moved on. LiveCanvases gives the same kind of list for engines without a registry.
 */
#include "platform/ui/UiRegistry.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/FrameSystemCatalog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Canvas.hpp"

namespace Brackwell::Platform {

DOCKMERE_FRAME_SYSTEM(UiRegistry);

void UiRegistry::Add(Canvas& canvas) {
    // A repeated Add must not list the canvas twice or raise the version, as nothing changed.
    if (std::find(_members.begin(), _members.end(), &canvas) != _members.end()) return;
    _members.push_back(&canvas);
    _dirty = true;
    ++_membershipVersion;
}

void UiRegistry::Remove(Canvas& canvas) {
    auto it = std::find(_members.begin(), _members.end(), &canvas);
    if (it == _members.end()) return;
    _members.erase(it);
    _dirty = true;
    ++_membershipVersion;
}

const std::vector<Canvas*>& UiRegistry::Canvases() {
    if (_dirty || _orderedAt != _engine->HierarchyVersion()) Order();
    return _ordered;
}

void UiRegistry::Order() {
    std::vector<Scene*> scenes = _engine->LoadedScenes();
    scenes.push_back(&_engine->KeptBucket());
    // A canvas's place: its scene's, then each sibling index from the root
    // down. Comparing these paths puts parents before children and siblings
    // in order, as a walk would meet them.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> keyed;
    keyed.reserve(_members.size());
    for (Canvas* canvas : _members) {
        GameObject& object = canvas->GetGameObject();
        auto scene = std::find(scenes.begin(), scenes.end(), &object.GetScene());
        // A canvas outside these scenes stays a member and is left out of this ordering only.
        if (scene == scenes.end()) continue;
        // The third child of the second root in the first scene gets the path 0, 1, 2. Its
        // parent's path 0, 1 is a prefix, which compares as smaller, so the parent comes first.
        std::vector<std::size_t> path;
        for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
        path.push_back(static_cast<std::size_t>(scene - scenes.begin()));
        std::reverse(path.begin(), path.end());
        keyed.emplace_back(std::move(path), canvas);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _ordered.clear();
    for (auto& entry : keyed) _ordered.push_back(entry.second);
    _dirty = false;
    _orderedAt = _engine->HierarchyVersion();
}

UiRegistry* UiRegistry::Of(Engine& engine) {
    return engine.HasSystem(Slot) ? &engine.System<UiRegistry>() : nullptr;
}

std::vector<Canvas*> UiRegistry::LiveCanvases(Engine& engine) {
    if (UiRegistry* registry = Of(engine)) return registry->Canvases();
    std::vector<Canvas*> out;
    std::vector<Scene*> scenes = engine.LoadedScenes();
    scenes.push_back(&engine.KeptBucket());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->RootObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                // Registry members are enabled already; a plain walk has to test that itself.
                if (canvas->IsActiveAndEnabled()) out.push_back(canvas);
            }
        }
    }
    return out;
}

} // namespace Brackwell::Platform
