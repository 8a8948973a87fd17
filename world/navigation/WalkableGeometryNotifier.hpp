// Marks a level object whose navigation geometry (NavMeshSource on it or
// under it) appears or disappears with the object, such as floor opened by an
// unlock. It reports each activation and deactivation so the navigation
// service can rebuild the surface the object lies under.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/rx/Event.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

class WalkableGeometryNotifier : public Platform::ComponentBase<WalkableGeometryNotifier> {
public:
    WalkableGeometryNotifier() = default;
    // A copy has no handlers of its own.
    WalkableGeometryNotifier(const WalkableGeometryNotifier& other) : ComponentBase(other) {}

    // Raised after the object became active (true) or inactive (false).
    Platform::Event<WalkableGeometryNotifier&, bool>& OnActiveChanged() { return _onActiveChanged; }

    void OnEnable() override { _onActiveChanged.Raise(*this, true); }
    void OnDisable() override { _onActiveChanged.Raise(*this, false); }

private:
    Platform::Event<WalkableGeometryNotifier&, bool> _onActiveChanged;
};

} // namespace Brackwell::Dockmere::Gameplay::Navigation
