/*
 * Polls the pointer device once per step, finds what lies under the pointer and turns the change
 * since the last step into enter, exit, down, up and click calls. Process drives it: Raycast picks
 * the element, then FindHandler climbs from that element to a component that takes the event and
 * Deliver calls it. The hovered and pressed objects, each with the camera it was hit through,
 * carry over between steps. Hit tests walk a cached list of canvases and graphics that is rebuilt
 * when the engine's structure or the registry's membership changes.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/IPointerClickHandler.hpp"
#include "platform/ui/IPointerDownHandler.hpp"
#include "platform/ui/IPointerEnterHandler.hpp"
#include "platform/ui/IPointerExitHandler.hpp"
#include "platform/ui/IPointerUpHandler.hpp"
#include "platform/ui/PointerDevice.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace Brackwell::Platform {

namespace {

// One found handler seen three ways: the interface to call, the component whose type tag labels
// the call for the error guard, and the object it sits on, which the hover logic compares with
// ancestors.
template <class H>
struct Target {
    H* Handler = nullptr;
    Component* Owner = nullptr;
    GameObject* Object = nullptr;
    explicit operator bool() const { return Handler != nullptr; }
};

// The nearest live handler of H on the object or its ancestors.
template <class H>
Target<H> FindHandler(GameObject& start) {
    // A disabled handler does not end the search: the next component is tried, then the parent. On
    // one object the first match in component order wins.
    for (GameObject* o = &start; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& component = o->ComponentAt(i);
            H* handler = ComponentCast<H>(&component);
            if (!handler || !component.IsActiveAndEnabled()) continue;
            return {handler, &component, o};
        }
    }
    return {};
}

// Counts an object as its own ancestor, so a handler sitting directly on the hovered element
// passes the test too.
bool IsSelfOrAncestor(const GameObject& candidate, const GameObject& of) {
    for (const GameObject* o = &of; o; o = o->Parent()) {
        if (o == &candidate) return true;
    }
    return false;
}

// True means a handler was found and called, not that it did anything with the event.
template <class H, class Call>
bool Deliver(const Target<H>& target, Call&& call) {
    if (!target) return false;
    ErrorGuard::Run(target.Owner->TypeTag(), [&] { call(*target.Handler); });
    return true;
}

template <class H, class Call>
bool Send(GameObject& target, Call&& call) {
    return Deliver(FindHandler<H>(target), std::forward<Call>(call));
}

// Every loaded scene's roots, then the kept bucket's.
std::vector<GameObject*> AllRoots(Engine& engine) {
    std::vector<GameObject*> roots;
    for (Scene* scene : engine.LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) roots.push_back(root);
    }
    for (GameObject* root : engine.KeptBucket().RootObjects()) roots.push_back(root);
    return roots;
}

// Lower ranks are tried first in the hit test.
int ModeRank(CanvasRenderMode mode) {
    switch (mode) {
    case CanvasRenderMode::Overlay: return 0;
    case CanvasRenderMode::Camera: return 1;
    case CanvasRenderMode::WorldSpace: return 2;
    }
    return 3;
}

// A screen-covering canvas with a negative sort order lies behind the world
// for pointers: an input area over the whole screen that takes only the
// presses nothing in front of it takes.
bool IsBehindWorld(const Canvas& canvas) { return canvas.CoversScreen() && canvas.SortOrder() < 0; }

PointerEventData MakeData(const Vector2& position, const Handle<IEventCamera>& camera) {
    PointerEventData data;
    data.Position = position;
    data.PointerId = PointerEventData::PrimaryPointerId;
    data.EventCamera = camera.Get();
    return data;
}

} // namespace

EventSystem::EventSystem() : _device(std::make_shared<PointerDevice>()) {}

EventSystem::EventSystem(const EventSystem& other)
    : ComponentBase<EventSystem>(other), _device(other._device), _worldRaycaster(other._worldRaycaster) {}

void EventSystem::SetPointer(std::shared_ptr<IPointerDevice> device) {
    // OnEnable and Process use the device without a null check, so it must never be empty.
    if (!device) throw ArgumentNull("device: an event system needs a pointer device");
    _device = std::move(device);
    // Forgetting the position makes the next step look under the pointer even if the new device
    // reports the same place.
    _lastPosition.reset();
}

void EventSystem::OnEnable() {
    for (GameObject* root : AllRoots(GetEngine())) {
        for (EventSystem* other : root->GetComponentsInChildren<EventSystem>()) {
            // The first dispatcher keeps the role. This one returns before adding its callback, so
            // it stays idle until it is enabled again, even if the other stops meanwhile.
            if (other != this && other->IsDispatching()) {
                Log::Warning("[EventSystem] Another event system is already dispatching; " +
                             GetGameObject().Name() + " stays idle");
                return;
            }
        }
    }
    // A pointer already held at this moment is not a new press: no down is sent for it, and its
    // release finds no pressed element, so no up or click follows.
    _wasHeld = _device->Held();
    _lastPosition.reset();
    _dispatch = GetEngine().Loop().AddCallback(FramePhase::EarlyUpdate, "EventSystem", [this] { Process(); });
}

void EventSystem::OnDisable() {
    // Hover and press are dropped without exit or up events. After re-enabling, the element under
    // the pointer gets a fresh enter.
    _dispatch.Dispose();
    _hovered = {};
    _pressed = {};
}

const std::vector<EventSystem::UiTargets::Root>& EventSystem::CurrentUiTargets() const {
    Engine& engine = GetEngine();
    UiRegistry* registry = UiRegistry::Of(engine);
    // Without a registry nothing tells when canvases come and go.
    if (registry && _uiTargets.Known && _uiTargets.Structure == engine.StructureVersion() &&
        _uiTargets.Canvases == registry->MembershipVersion()) {
        // Both versions must match: one follows the object structure, the other which canvases are
        // registered.
        return _uiTargets.Roots;
    }
    _uiTargets.Roots.clear();
    for (Canvas* canvas : UiRegistry::LiveCanvases(engine)) {
        auto* rect = canvas->GetGameObject().GetComponent<RectTransform>();
        // A canvas nested under another is skipped, since its graphics are already collected under
        // the root canvas; listing it would test them twice.
        if (!rect || rect->RootCanvas() != canvas) continue;
        UiTargets::Root root{canvas, {}};
        for (Graphic* graphic : canvas->GetGameObject().GetComponentsInChildren<Graphic>()) {
            // The rect may be null here; the hit test skips such entries.
            root.Targets.push_back({graphic, graphic->GetGameObject().GetComponent<RectTransform>()});
        }
        _uiTargets.Roots.push_back(std::move(root));
    }
    // Without a registry this stays false, so the list is built anew on every call.
    _uiTargets.Known = registry != nullptr;
    _uiTargets.Structure = engine.StructureVersion();
    _uiTargets.Canvases = registry ? registry->MembershipVersion() : 0;
    return _uiTargets.Roots;
}

std::optional<PointerHit> EventSystem::RaycastUi(const Vector2& screenPoint) const {
    if (auto front = RaycastCanvases(screenPoint, false)) return front;
    return RaycastCanvases(screenPoint, true);
}

std::optional<PointerHit> EventSystem::RaycastCanvases(const Vector2& screenPoint, bool behindWorld) const {
    using Candidate = UiTargets::Candidate;
    const std::vector<UiTargets::Root>& roots = CurrentUiTargets();
    std::vector<Candidate>& canvases = _uiTargets.Order;
    // Clearing keeps the capacity for the next test. The candidates point into the cached roots,
    // so they hold only until those are rebuilt.
    canvases.clear();
    for (const UiTargets::Root& root : roots) {
        if (IsBehindWorld(*root.RootCanvas) != behindWorld) continue;
        canvases.push_back({&root, ModeRank(root.RootCanvas->RenderMode()), root.RootCanvas->SortOrder(), canvases.size()});
    }
    // Topmost first: a later canvas of equal rank and order is drawn above.
    std::sort(canvases.begin(), canvases.end(), [](const Candidate& a, const Candidate& b) {
        // Negating puts high values first: overlay canvases with orders 5 and 0 compare as -5 and
        // 0, so 5 is tried first. The index is made signed before negation, because an unsigned 0
        // stays 0 and would sort ahead of the later canvases.
        return std::tuple(a.Rank, -a.Order, -static_cast<long long>(a.Index)) <
               std::tuple(b.Rank, -b.Order, -static_cast<long long>(b.Index));
    });

    // World-space canvases naming no camera are seen through the world's.
    IEventCamera* worldCamera = nullptr;
    // The raycaster is asked for its camera at most once per test, and only when a world-space
    // canvas needs it.
    bool worldCameraAsked = false;
    for (const Candidate& candidate : canvases) {
        Canvas& canvas = *candidate.Of->RootCanvas;
        IEventCamera* camera = canvas.RenderMode() == CanvasRenderMode::Overlay ? nullptr : canvas.WorldCamera();
        if (canvas.RenderMode() == CanvasRenderMode::WorldSpace && !camera) {
            if (!worldCameraAsked) {
                worldCamera = _worldRaycaster ? _worldRaycaster->Camera() : nullptr;
                worldCameraAsked = true;
            }
            camera = worldCamera;
        }
        // Only world-space canvases are dropped for lack of a camera; a camera canvas without one
        // is still tested, with a null camera.
        if (canvas.RenderMode() == CanvasRenderMode::WorldSpace && !camera) continue;
        const auto& graphics = candidate.Of->Targets;
        // Pre-order is draw order, so the last hit is the topmost.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic& graphic = *it->Element;
            if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget()) continue;
            GameObject& object = graphic.GetGameObject();
            RectTransform* rect = it->Rect;
            // A group that refuses raycasts makes its graphics transparent to the pointer: the
            // search goes on to what lies below instead of stopping here.
            if (!rect || !CanvasGroup::AllowsRaycasts(object)) continue;
            auto local = RectTransform::ScreenToLocal(*rect, screenPoint, camera);
            if (!local || !rect->LocalRect().Contains(*local)) continue;
            PointerHit hit;
            hit.Target = Handle<GameObject>(object);
            // For an overlay hit the camera stays empty, and the event data then carries a null
            // camera.
            if (camera) hit.Camera = Handle<IEventCamera>(camera);
            return hit;
        }
    }
    return std::nullopt;
}

std::optional<PointerHit> EventSystem::Raycast(const Vector2& screenPoint) const {
    // RaycastUi cannot be used here, because the world has to be asked between the two canvas
    // passes.
    if (auto ui = RaycastCanvases(screenPoint, false)) return ui;
    if (_worldRaycaster) {
        if (auto world = _worldRaycaster->Raycast(screenPoint)) return world;
    }
    return RaycastCanvases(screenPoint, true);
}

void EventSystem::Process() {
    const bool held = _device->Held();
    const Vector2 position = _device->Position();
    // A released pointer resting where it was last frame routes nothing new:
    // what is under it is looked for again once it moves or is pressed. A
    // held pointer is looked under every frame, as what lies beneath it moves.
    const bool resting = !held && !_wasHeld && _lastPosition == position;
    // Stored before the early return. On the first step it held no value, which equals no
    // position, so that step always does the full lookup.
    _lastPosition = position;
    if (resting) return;
    std::optional<PointerHit> hit = Raycast(position);
    GameObject* now = hit ? hit->Target.Get() : nullptr;
    Handle<IEventCamera> camera = hit ? hit->Camera : Handle<IEventCamera>();

    // Moving between two children of one handler is no exit and enter for it.
    GameObject* before = _hovered.Get();
    if (now != before) {
        if (before) {
            auto exit = FindHandler<IPointerExitHandler>(*before);
            // Exit is skipped when the handler's object also contains the new element. Going from
            // a button's label to its icon sends the button neither exit nor enter; leaving for an
            // element outside it sends the exit.
            if (exit && !(now && IsSelfOrAncestor(*exit.Object, *now))) {
                // The exit carries the camera the old element was hit through, as the current hit
                // may belong to another canvas.
                PointerEventData data = MakeData(position, _hoverCamera);
                Deliver(exit, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            }
        }
        if (now) {
            auto enter = FindHandler<IPointerEnterHandler>(*now);
            if (enter && !(before && IsSelfOrAncestor(*enter.Object, *before))) {
                PointerEventData data = MakeData(position, camera);
                Deliver(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
            }
        }
        // Replaced only after both handlers ran, so during exit and enter Hovered still gives the
        // old element.
        _hovered = Handle<GameObject>(now);
        _hoverCamera = camera;
    }

    if (held && !_wasHeld) {
        // Set even when nothing was hit, so a press on empty space that is released over a button
        // clicks nothing.
        _pressed = Handle<GameObject>(now);
        _pressCamera = camera;
        if (now) {
            PointerEventData data = MakeData(position, camera);
            Send<IPointerDownHandler>(*now, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        }
    } else if (!held && _wasHeld) {
        if (GameObject* pressed = _pressed.Get()) {
            PointerEventData data = MakeData(position, _pressCamera);
            Send<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Looked up after the up event, so a handler that the up call disabled no longer gets
            // the click.
            auto click = FindHandler<IPointerClickHandler>(*pressed);
            // Handlers are compared, not elements: pressing a button's label and releasing on its
            // icon is still a click, while releasing on another button is not.
            if (click && now && FindHandler<IPointerClickHandler>(*now).Handler == click.Handler) {
                Deliver(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
        }
        _pressed = {};
        _pressCamera = {};
    }
    // Updated last, since the press and release tests above compare against the previous step.
    _wasHeld = held;
}

// These senders bypass the hit test and leave the hover and press state alone, so a click sent
// this way brings no down or up with it.
bool EventSystem::SendPointerDown(GameObject& target, const PointerEventData& eventData) {
    return Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(eventData); });
}
bool EventSystem::SendPointerUp(GameObject& target, const PointerEventData& eventData) {
    return Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(eventData); });
}
bool EventSystem::SendPointerEnter(GameObject& target, const PointerEventData& eventData) {
    return Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(eventData); });
}
bool EventSystem::SendPointerExit(GameObject& target, const PointerEventData& eventData) {
    return Send<IPointerExitHandler>(target, [&](IPointerExitHandler& h) { h.OnPointerExit(eventData); });
}
bool EventSystem::SendPointerClick(GameObject& target, const PointerEventData& eventData) {
    return Send<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(eventData); });
}

} // namespace Brackwell::Platform
