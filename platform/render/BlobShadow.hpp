// A soft dark disc on the ground under its object: the cheap contact shadow
// of characters and carried or piled items. The disc lies flat at the ground
// height below the object and fades as the object rises above it, so an item
// held high casts a fainter blob than one on the floor.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/RenderRegistry.hpp"

namespace Brackwell::Platform {

class FieldReader;

class BlobShadow : public ComponentBase<BlobShadow> {
public:
    BlobShadow() = default;
    explicit BlobShadow(float radius, float opacity = 0.35f) : _radius(radius), _opacity(opacity) {}

    // The disc's radius in world units.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    // How dark the middle of the disc is, 0..1, for an object on the ground.
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity) { _opacity = opacity; }
    // The world height the disc lies at.
    float GroundHeight() const { return _groundHeight; }
    void SetGroundHeight(float height) { _groundHeight = height; }
    // Height above the ground at which the blob has faded out.
    float FadeHeight() const { return _fadeHeight; }
    void SetFadeHeight(float height) { _fadeHeight = height; }

    // The centre of the disc on the ground.
    Vector3 GroundPoint() const;
    // Opacity after fading with the object's height; 0 above FadeHeight and
    // below the ground.
    float EffectiveOpacity() const;

    // "Radius" (above 0), "Opacity" (0..1), "GroundHeight", "FadeHeight" (above 0).
    template <class V>
    void Fields(V& v);
    // Refuses an opacity above 1.
    void CheckFields(FieldReader& reader) const;

    // Joins the engine's render list while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    RenderListSlot& RenderSlot() { return _renderSlot; }

private:
    RenderListSlot _renderSlot;
    float _radius = 0.4f;
    float _opacity = 0.35f;
    float _groundHeight = 0.0f;
    float _fadeHeight = 3.0f;
};

} // namespace Brackwell::Platform
