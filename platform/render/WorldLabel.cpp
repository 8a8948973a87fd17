/*
 * Lists the label's content fields, computes its anchor point from the object's current position
 * and keeps the component in the engine's label list while it is enabled.
 */
#include "platform/render/WorldLabel.hpp"

#include "platform/render/RenderColor.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, WorldLabel, "WorldLabel");

template <class V>
void WorldLabel::Fields(V& v) {
    // The visitor gets a Color copy; the write-back after it carries a read colour into the
    // vector.
    Color colour = ToColor(_colour);
    v.Field("Text", _text)
        .Field("Color", colour)
        .Field("SizePixels", _sizePixels, FieldRule::Above(0))
        .Field("WorldOffset", _worldOffset);
    _colour = ToVec4(colour);
}

DOCKMERE_FIELDS(WorldLabel);

// Computed on each call, so the label follows its object without being told of moves.
Vector3 WorldLabel::WorldPosition() const { return GetTransform().Position() + _worldOffset; }

void WorldLabel::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Labels().Add(*this);
}

void WorldLabel::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Labels().Remove(*this);
}

} // namespace Brackwell::Platform
