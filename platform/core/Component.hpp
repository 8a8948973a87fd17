// The component base class: lifecycle and per-frame hooks, the enabled flag,
// and the clone entry point Instantiate uses. Derive game components from
// ComponentBase<T> (ComponentBase.hpp), which supplies Clone and detects
// which per-frame hooks the type overrides.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class CloneContext;
class Engine;
class GameObject;
class ReferenceCollector;
class Transform;

// The hooks the engine calls every frame or on app events. A started
// component is put on the engine's list of each hook it declares, so a hook a
// type does not override costs nothing per frame.
enum class Hook : std::uint32_t {
    EarlyUpdate = 1u << 0,
    FixedUpdate = 1u << 1,
    Update = 1u << 2,
    LateUpdate = 1u << 3,
    EndOfFrame = 1u << 4,
    AppPause = 1u << 5,
    AppFocus = 1u << 6,
    AppQuit = 1u << 7,
};
inline constexpr int HookCount = 8;
using HookMask = std::uint32_t;
inline constexpr HookMask AllHooks = (1u << HookCount) - 1;
constexpr HookMask operator|(Hook a, Hook b) { return static_cast<HookMask>(a) | static_cast<HookMask>(b); }
constexpr HookMask operator|(HookMask a, Hook b) { return a | static_cast<HookMask>(b); }

namespace Detail {
// The dense number of a dynamic type: 1, 2, ... in order of first use.
std::uint32_t ComponentTypeIndexOf(const std::type_info& type);
} // namespace Detail

class Component : public Tracked {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    // Clearing it on a live component runs OnDisable; setting it on an active
    // object runs OnEnable (and queues the first Start).
    void SetEnabled(bool enabled);
    // Enabled, on an object active in hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return _live; }
    bool HasStarted() const { return _started; }

    // Short type name used as the error-guard tag of every hook.
    virtual std::string TypeTag() const;
    // The per-frame and app hooks this type overrides; all of them unless a
    // subclass says otherwise (ComponentBase works it out).
    virtual HookMask DeclaredHooks() const { return AllHooks; }

    // A dense number for the component's dynamic type, shared by every
    // component of that type (ComponentCast.hpp keys its answers on it).
    std::uint32_t DynamicTypeIndex() const {
        if (_typeIndex == 0) _typeIndex = Detail::ComponentTypeIndexOf(typeid(*this));
        return _typeIndex;
    }

    // A copy with the same fields, not yet attached to any object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Called on each copy after a whole subtree is cloned: handles pointing
    // into the template subtree are redirected to the copy. ComponentBase
    // walks the type's field list; no component writes its own.
    virtual void RemapHandles(CloneContext& context) {}
    // Lists the object references of the field list (ComponentBase supplies it).
    virtual void CollectReferences(ReferenceCollector& collector) {}

    // Lifecycle hooks. Overrides must be public so ComponentBase can see them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void EarlyUpdate() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndOfFrame() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

protected:
    Component() = default;
    // Copies fields that belong to the type (the enabled flag); the copy is a
    // fresh, unattached component with no lifecycle history.
    Component(const Component& other) : Tracked(other), _enabled(other._enabled) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    // 0 until first asked; not copied, a copy asks for itself.
    mutable std::uint32_t _typeIndex = 0;
};

} // namespace Brackwell::Platform
