/*
 * Reads the shadow's settings and works out where its disc lies and how dark it is from the
 * object's current position. Nothing is cached, so moving the object or changing a setting shows
 * in the next call.
 */
#include "platform/render/BlobShadow.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, BlobShadow, "BlobShadow");

template <class V>
void BlobShadow::Fields(V& v) {
    v.Field("Radius", _radius, FieldRule::Above(0))
        .Field("Opacity", _opacity, FieldRule::AtLeast(0))
        .Field("GroundHeight", _groundHeight)
        .Field("FadeHeight", _fadeHeight, FieldRule::Above(0));
}

void BlobShadow::CheckFields(FieldReader& reader) const {
    // The field rule for Opacity sets only the lower bound, so the upper one is checked here.
    if (_opacity > 1.0f) reader.Fail(reader.FieldPath("Opacity"), "must be from 0 to 1");
}

DOCKMERE_FIELDS(BlobShadow);

Vector3 BlobShadow::GroundPoint() const {
    const Vector3 at = GetTransform().Position();
    return {at.x, _groundHeight, at.z};
}

// A fade height that is not above 0 gives 0 before it can be used as a divisor.
float BlobShadow::EffectiveOpacity() const {
    const float height = GetTransform().Position().y - _groundHeight;
    // A little below the ground still counts as on it (feet sink into a wave).
    if (height < -0.05f || !(_fadeHeight > 0)) return 0.0f;
    // With the defaults, a height of 1.5 gives 0.35 * (1 - 1.5 / 3) = 0.175. The clamp keeps a
    // height of -0.03 at full opacity instead of slightly over it.
    return _opacity * std::clamp(1.0f - height / _fadeHeight, 0.0f, 1.0f);
}

void BlobShadow::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Shadows().Add(*this);
}

void BlobShadow::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Shadows().Remove(*this);
}

} // namespace Brackwell::Platform
