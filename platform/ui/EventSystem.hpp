// Turns the primary pointer into UI events, once per frame in the EarlyUpdate
// phase, before components' early updates (so input code sees this frame's
// presses). There is one per app: it lives in the start-up scene and is kept.
//
// The element under the pointer is the topmost raycast-target graphic:
// overlay canvases first, then camera and world-space canvases, higher sort
// orders above lower, and within a canvas later siblings above earlier ones.
// A world-space canvas is hit through its own camera, else through the world
// raycaster's; with neither it takes no pointers. With no UI element hit,
// the world raycaster (if one is set) is asked. Screen-covering canvases
// with a negative sort order come last, behind the world: a full-screen
// input area there (the joystick's) leaves taps on world-space canvases and
// on tappable 3D objects to them.
//
// Each frame the pointer first moves (exit, enter), then presses or releases.
// Down goes to the element under the pointer, which becomes the pressed one;
// up goes to the pressed element wherever the pointer is released; click goes
// to it when the release is over it. Enter and exit follow the element under
// the pointer, held or not; a released pointer that has not moved since the
// last frame is not looked under again until it moves or is pressed. Every event goes to the nearest component on the
// element or its ancestors that handles it, and each handler runs inside the
// error guard.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/IPointerDevice.hpp"
#include "platform/ui/IPointerRaycaster.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace Brackwell::Platform {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

class EventSystem : public ComponentBase<EventSystem> {
public:
    // Starts with a PointerDevice of its own until the app hands it the real one.
    EventSystem();
    // A copy reads the same device and raycaster but dispatches on its own.
    EventSystem(const EventSystem& other);

    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<IPointerDevice>& Pointer() const { return _device; }
    // Throws ArgumentNull for a null device.
    void SetPointer(std::shared_ptr<IPointerDevice> device);
    void SetWorldRaycaster(std::shared_ptr<IPointerRaycaster> raycaster) { _worldRaycaster = std::move(raycaster); }

    // False while disabled, or when another event system was dispatching first.
    bool IsDispatching() const { return !_dispatch.IsDisposed(); }

    // The element a pointer at the screen point would hit: UI first, then the world.
    std::optional<PointerHit> Raycast(const Vector2& screenPoint) const;
    // UI only, in the same order (the canvases behind the world last).
    std::optional<PointerHit> RaycastUi(const Vector2& screenPoint) const;

    // One dispatch step; the frame loop runs it every frame while dispatching.
    void Process();

    GameObject* Hovered() const { return _hovered.Get(); }
    GameObject* Pressed() const { return _pressed.Get(); }

    // Sends one event to the nearest handler on target or its ancestors, as
    // the dispatcher does; returns whether a handler took it.
    static bool SendPointerDown(GameObject& target, const PointerEventData& eventData);
    static bool SendPointerUp(GameObject& target, const PointerEventData& eventData);
    static bool SendPointerEnter(GameObject& target, const PointerEventData& eventData);
    static bool SendPointerExit(GameObject& target, const PointerEventData& eventData);
    static bool SendPointerClick(GameObject& target, const PointerEventData& eventData);

private:
    // What the hit test walks, which depends only on which canvases are
    // enabled and on the objects' activity, places and components: each root
    // canvas with the graphics under it in draw order. Enabled flags, rects,
    // sort orders and cameras are read afresh at every hit test.
    struct UiTargets {
        struct Target {
            Graphic* Element;
            RectTransform* Rect;
        };
        struct Root {
            Canvas* RootCanvas;
            std::vector<Target> Targets;
        };
        std::vector<Root> Roots;
        // A hit test's canvases in the order it tries them; kept between
        // tests so a held pointer's every-frame test allocates nothing.
        struct Candidate {
            const Root* Of;
            int Rank;
            int Order;
            std::size_t Index;
        };
        std::vector<Candidate> Order;
        bool Known = false;
        std::uint64_t Structure = 0;
        std::uint64_t Canvases = 0;
    };
    const std::vector<UiTargets::Root>& CurrentUiTargets() const;
    // The topmost hit among the canvases behind the world, or among the rest.
    std::optional<PointerHit> RaycastCanvases(const Vector2& screenPoint, bool behindWorld) const;

    std::shared_ptr<IPointerDevice> _device;
    std::shared_ptr<IPointerRaycaster> _worldRaycaster;
    Disposable _dispatch;
    Handle<GameObject> _hovered;
    Handle<IEventCamera> _hoverCamera;
    Handle<GameObject> _pressed;
    Handle<IEventCamera> _pressCamera;
    bool _wasHeld = false;
    // Where the pointer was at the last dispatch step; none before the first.
    std::optional<Vector2> _lastPosition;
    mutable UiTargets _uiTargets;
};

} // namespace Brackwell::Platform
