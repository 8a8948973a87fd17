// The named animation-event handlers of one object's components, which an
// animator calls when its clips pass their events.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class Component;

class AnimationEventRegistry {
public:
    using Handler = std::function<void(std::optional<int> argument)>;

    // Handlers for events without an argument, and for int events (an event
    // authored without one passes 0).
    void On(std::string name, std::function<void()> handler);
    void OnInt(std::string name, std::function<void(int)> handler);

    // Runs every handler of the name in registration order, each inside the
    // error guard tagged with its component's type; false when there is none.
    bool Invoke(std::string_view name, std::optional<int> argument) const;
    bool Has(std::string_view name) const;
    void Clear() { _handlers.clear(); }

    // Set while a component registers, so its handlers are skipped once it is gone.
    void SetOwner(Component* owner);

private:
    struct Entry {
        Handle<Component> Owner;
        std::string Tag;
        Handler Fn;
    };
    std::unordered_map<std::string, std::vector<Entry>> _handlers;
    Component* _owner = nullptr;
};

} // namespace Brackwell::Platform
