// A per-frame system the Engine owns: the task scheduler, the tween runner,
// the audio service, and next the physics world, navigation, behaviour-tree
// ticks and splines. Each system type has one slot; the Engine creates one
// system per registered slot at its construction, in slot order, right after
// its own component passes, so a system's phase callbacks run after the
// component hooks of the same phase (physics integrates after the fixed
// updates, the listener moves after the late updates). The systems go, in
// reverse slot order, when the engine goes, after its scenes are torn down.
//
// To add a system: derive from FrameSystem, give the type
//     static constexpr FrameSystemSlot Slot = FrameSystemSlot::Physics;
// and a constructor taking Engine& that registers its phase callbacks, and
// write DOCKMERE_FRAME_SYSTEM(Type); in its .cpp (FrameSystemCatalog.hpp).
// Platform code reaches it with engine.System<Type>().
#pragma once

namespace Brackwell::Platform {

// In frame-phase order; the Engine creates the systems in this order.
enum class FrameSystemSlot : int {
    Physics,        // FixedUpdate: body integration and trigger reports after the fixed updates
    Tasks,          // Resumptions: frame yields, delays, wait-until, thread-pool completions
    BehaviourTrees, // BehaviourTrees: tree ticks
    Navigation,     // Navigation: agents advance
    Tweens,         // Tweens
    Splines,        // no phase of its own: the curves that movers and agents query
    Render,         // no phase of its own: the enabled shapes, labels and billboards a window draws
    Ui,             // no phase of its own: the enabled canvases pointers and the UI painter look at
    Audio,          // LateUpdate: advances the sound device with real time
    Count
};

const char* FrameSystemSlotName(FrameSystemSlot slot);

class FrameSystem {
public:
    FrameSystem() = default;
    virtual ~FrameSystem() = default;
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;
};

} // namespace Brackwell::Platform
