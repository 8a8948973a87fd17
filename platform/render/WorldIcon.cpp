/*
 * Lists the icon's content fields, computes its anchor point from the object's current position
 * and keeps the component in the engine's icon list while it is enabled.
 */
#include "platform/render/WorldIcon.hpp"

#include "platform/core/Transform.hpp"
#include "platform/render/RenderColor.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, WorldIcon, "WorldIcon");

template <class V>
void WorldIcon::Fields(V& v) {
    // Both colours pass through Color copies, and each must be written back below for a read value
    // to take effect.
    Color colour = ToColor(_colour);
    Color badge = ToColor(_badgeColour);
    v.Field("Sprite", _sprite)
        .Field("Color", colour)
        .Field("BadgeColor", badge)
        .Field("SizePixels", _sizePixels, FieldRule::Above(0))
        .Field("WorldOffset", _worldOffset);
    _colour = ToVec4(colour);
    _badgeColour = ToVec4(badge);
}

DOCKMERE_FIELDS(WorldIcon);

// With the default offset, an object at (2, 0, 3) has its icon at (2, 1.5, 3) whichever way it is
// turned.
Vector3 WorldIcon::WorldPosition() const { return GetTransform().Position() + _worldOffset; }

void WorldIcon::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Icons().Add(*this);
}

void WorldIcon::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Icons().Remove(*this);
}

} // namespace Brackwell::Platform
